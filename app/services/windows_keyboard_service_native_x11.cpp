// X11 delivery of key events through XTest. Unicode text is typed by binding
// spare keycodes to the characters' keysyms.

#include "windows_keyboard_service_native.h"

#include "xtest_typist.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

// The XKB protocol header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace zeriko::windows_keyboard_service_native {
namespace {

using windows_keyboard_service::KeyEvent;

// Every keycode we bind changes the keymap, and Qt answers each map change on
// its own connection by fetching the whole keymap again: 50-200 ms in which
// this window handles no clicks (and Qt merges the queued pointer motions, so
// later clicks land on the wrong key). Our bindings are of no use to our own
// window, so it stops listening to map changes; a new layout still arrives as
// a new-keyboard event.
void ignoreOwnKeymapChanges() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (!conn) return;
    xcb_xkb_select_events_details_t none{};
    xcb_xkb_select_events(conn, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_MAP_NOTIFY,
                          XCB_XKB_EVENT_TYPE_MAP_NOTIFY, 0, 0xffff, 0, &none);
    xcb_flush(conn);
}

class X11Sink final : public windows_keyboard_service::KeyEventSink {
public:
    void prepare(const QString& characters) override {
        quiet();
        typist_.prepare(characters.toStdU32String());
        const int fd = typist_.connectionFd();
        if (fd >= 0 && !notifier_ && qApp) {
            notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
            QObject::connect(notifier_, &QSocketNotifier::activated, qApp,
                             [this] { typist_.handleEvents(); });
        }
    }

    void send(const KeyEvent* events, std::size_t count) override {
        quiet();
        for (std::size_t i = 0; i < count; ++i) deliver(events[i]);
        typist_.flush();
    }

private:
    void quiet() {
        if (quieted_) return;
        quieted_ = true;
        ignoreOwnKeymapChanges();
    }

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
    bool quieted_ = false;
    QPointer<QSocketNotifier> notifier_;
};

}  // namespace

windows_keyboard_service::KeyEventSink& platformSink() {
    static X11Sink sink;
    return sink;
}

}  // namespace zeriko::windows_keyboard_service_native
