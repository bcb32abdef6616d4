#pragma once
// Types what the user produces into the application that has the keyboard
// focus. The events are platform-neutral data (the fields of a Windows INPUT
// keyboard record); a sink delivers them, one batch per system call.

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zeriko::windows_keyboard_service {

inline constexpr std::uint32_t kKeyUp = 2;        // KEYEVENTF_KEYUP
inline constexpr std::uint32_t kUnicode = 4;      // KEYEVENTF_UNICODE
inline constexpr std::uint16_t kVkBack = 0x08;
inline constexpr std::uint16_t kVkReturn = 0x0D;
inline constexpr std::uint16_t kVkControl = 0x11;
inline constexpr std::uint16_t kVkSpace = 0x20;
inline constexpr std::uint16_t kVkA = 0x41;
inline constexpr std::uint16_t kVkV = 0x56;

struct KeyEvent {
    std::uint16_t vk = 0;    // virtual key; 0 for a Unicode event
    std::uint16_t scan = 0;  // UTF-16 code unit of a Unicode event
    std::uint32_t flags = 0;
    bool operator==(const KeyEvent&) const = default;
};

// Delivers one batch of events as one uninterrupted system call.
class KeyEventSink {
public:
    virtual ~KeyEventSink() = default;
    virtual void send(const KeyEvent* events, std::size_t count) = 0;
    // The characters the keyboard can type, most wanted first; a sink may get
    // ready for them before the first key.
    virtual void prepare(const QString& characters) { (void)characters; }
};

// Replaces the platform's sink (tests record instead); nullptr restores it.
void setSink(KeyEventSink* sink);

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
