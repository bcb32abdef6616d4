#include "native_key_clicks.h"

#include "keyboard_button.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace zeriko {
namespace {

// Qt asked the server for the input extension at start; its reply is cached
// in the connection, so this is no round trip on the way to the first frame.
int inputExtensionOpcode() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return -1;
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection, &xcb_input_id);
    return reply && reply->present ? reply->major_opcode : -1;
}

}  // namespace

NativeKeyClicks::NativeKeyClicks(QWidget* screen) : screen_(screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    inputOpcode_ = inputExtensionOpcode();
    if (inputOpcode_ < 0) return;
    qApp->installNativeEventFilter(this);
    installed_ = true;
}

NativeKeyClicks::NativeKeyClicks(QWidget* screen, int inputOpcode)
    : screen_(screen), inputOpcode_(inputOpcode) {}

NativeKeyClicks::~NativeKeyClicks() {
    if (installed_ && qApp) qApp->removeNativeEventFilter(this);
}

KeyboardButton* NativeKeyClicks::keyAt(QWidget* window, int deviceX, int deviceY) const {
    const qreal dpr = window->devicePixelRatioF();
    const QPoint point(qFloor(deviceX / dpr), qFloor(deviceY / dpr));
    auto* key = qobject_cast<KeyboardButton*>(window->childAt(point));
    if (!key || !key->isEnabled() || !key->isVisible()) return nullptr;
    // Only the typing keys: the service keys start flows that show dialogs
    // and may wait; they keep Qt's ordinary delivery.
    const KeyAction action = key->spec().action;
    if (action != KeyAction::Insert && action != KeyAction::Backspace && action != KeyAction::Enter)
        return nullptr;
    return key->hitButton(key->mapFrom(window, point)) ? key : nullptr;
}

bool NativeKeyClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !screen_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != inputOpcode_ ||
        (generic->event_type != XCB_INPUT_BUTTON_PRESS && generic->event_type != XCB_INPUT_BUTTON_RELEASE))
        return false;
    const auto* button = static_cast<const xcb_input_button_press_event_t*>(message);
    QWidget* window = screen_->window();
    if (button->detail != 1 || !window || window->internalWinId() != button->event) return false;
    // Each click comes twice: from the physical device, at once, and from the
    // master pointer once the window manager has let it through (it holds
    // clicks on client windows for its own bindings). The first copy counts;
    // the second has the same server time.
    const bool press = generic->event_type == XCB_INPUT_BUTTON_PRESS;
    std::optional<quint32>& seen = press ? lastPress_ : lastRelease_;
    if (seen == button->time) return false;
    seen = button->time;
    // With a menu or a dialog of its own open, the window's clicks are theirs;
    // a click with a modifier may be the window manager's (Alt drags the
    // window), and Qt's delivery decides.
    constexpr quint32 kModifiers =
        XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
        (button->mods.effective & kModifiers)) {
        pressedKey_ = nullptr;
        return false;
    }
    KeyboardButton* key = keyAt(window, button->event_x >> 16, button->event_y >> 16);
    if (press) {
        pressedKey_ = key;
        return false;
    }
    KeyboardButton* pressed = pressedKey_;
    pressedKey_ = nullptr;
    if (key && key == pressed) key->clickFromNative(button->time);
    // Qt still delivers the events: the key's look and the release's end.
    return false;
}

}  // namespace zeriko
