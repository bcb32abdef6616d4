#include "windows_keyboard_service.h"

#include "windows_keyboard_service_native.h"

#include <QClipboard>
#include <QCoro/QCoroTimer>
#include <QGuiApplication>

#include <array>
#include <chrono>

namespace zeriko::windows_keyboard_service {
namespace {

KeyEventSink* overrideSink = nullptr;

KeyEventSink& sink() {
    return overrideSink ? *overrideSink : windows_keyboard_service_native::platformSink();
}

void sendVirtualKey(std::uint16_t vk) {
    KeyEvent event{vk, 0, 0};
    sink().send(&event, 1);
    event.flags = kKeyUp;
    sink().send(&event, 1);
}

void sendCtrlShortcut(std::uint16_t vk) {
    const std::array<KeyEvent, 4> batch{{
        {kVkControl, 0, 0},
        {vk, 0, 0},
        {vk, 0, kKeyUp},
        {kVkControl, 0, kKeyUp},
    }};
    sink().send(batch.data(), batch.size());
}

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

void setSink(KeyEventSink* s) { overrideSink = s; }

void prepare(const QString& characters) { sink().prepare(characters); }

void sendText(const QString& text) {
    // Each code unit, surrogates included, is its own down and up call.
    for (const QChar unit : text) {
        KeyEvent event{0, unit.unicode(), kUnicode};
        sink().send(&event, 1);
        event.flags = kUnicode | kKeyUp;
        sink().send(&event, 1);
    }
}

void sendSpace() { sendVirtualKey(kVkSpace); }
void sendEnter() { sendVirtualKey(kVkReturn); }
void sendBackspace() { sendVirtualKey(kVkBack); }

void clearAll() {
    sendCtrlShortcut(kVkA);
    sendVirtualKey(kVkBack);
}

QCoro::Task<> pasteText(QString text) {
    if (text.isEmpty()) co_return;
    setClipboardText(text);
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    sendCtrlShortcut(kVkV);
}

QCoro::Task<> copyText(QString text) {
    setClipboardText(text);
    co_return;
}

}  // namespace zeriko::windows_keyboard_service
