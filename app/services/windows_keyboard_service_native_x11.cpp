// X11 delivery of key events through XTest. Unicode text is typed by binding
// spare keycodes to the characters' keysyms.

#include "windows_keyboard_service_native.h"

#include "xtest_typist.h"

namespace zeriko::windows_keyboard_service_native {
namespace {

using windows_keyboard_service::KeyEvent;

class X11Sink final : public windows_keyboard_service::KeyEventSink {
public:
    void send(const KeyEvent* events, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) deliver(events[i]);
        typist_.flush();
    }

private:
    void deliver(const KeyEvent& e) {
        const bool down = !(e.flags & windows_keyboard_service::kKeyUp);
        if (!(e.flags & windows_keyboard_service::kUnicode)) {
            typist_.virtualKey(e.vk, down);
            return;
        }
        const char16_t unit = e.scan;
        if (QChar::isHighSurrogate(unit)) {
            // The character is typed when its low half arrives.
            if (down) pendingHigh_ = unit;
            return;
        }
        char32_t codePoint = unit;
        if (QChar::isLowSurrogate(unit)) {
            if (!pendingHigh_) return;  // a lone low half types nothing
            codePoint = QChar::surrogateToUcs4(pendingHigh_, unit);
            if (!down) pendingHigh_ = 0;
        }
        typist_.character(codePoint, down);
    }

    XTestTypist typist_;
    char16_t pendingHigh_ = 0;
};

}  // namespace

windows_keyboard_service::KeyEventSink& platformSink() {
    static X11Sink sink;
    return sink;
}

}  // namespace zeriko::windows_keyboard_service_native
