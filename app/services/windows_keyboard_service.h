#pragma once
// Types what the user produces into the application that has the keyboard
// focus. The events are platform-neutral data (the fields of a Windows INPUT
// keyboard record); a sink delivers them, one batch per system call.

#include "key_event.h"
#include "seam.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zeriko::windows_keyboard_service {

// Delivers one batch of events as one uninterrupted system call.
class KeyEventSink {
public:
    virtual ~KeyEventSink() = default;
    virtual void send(const KeyEvent* events, std::size_t count) = 0;
    // The characters the keyboard can type, most wanted first; a sink may get
    // ready for them before the first key.
    virtual void prepare(const QString& characters) { (void)characters; }
};

// Tests record instead of typing: Seam<KeyEventSink>::Guard on this.
Seam<KeyEventSink>& sinkSeam();

void prepare(const QString& characters);
void sendText(const QString& text);
void sendSpace();
void sendEnter();
void sendBackspace();
void clearAll();
// Clipboard, 50 ms, Ctrl+V; the empty text does nothing.
QCoro::Task<> pasteText(QString text);
QCoro::Task<> copyText(QString text);

}  // namespace zeriko::windows_keyboard_service
