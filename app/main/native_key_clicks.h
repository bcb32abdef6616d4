#pragma once
// Clicks on the typing keys taken straight from the X server's button
// events. The physical device's copy of a click reaches the window at once;
// the master pointer's copy, which Qt delivers to widgets, comes only after
// the window manager has looked at the click (about 0.7 ms here). A press
// and a release of the left button on the same key run the key's action when
// the first copy of the release is read; Qt's own delivery of that release
// then only finishes the press.

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <optional>

class QWidget;

namespace zeriko {

class KeyboardButton;

class NativeKeyClicks final : public QAbstractNativeEventFilter {
public:
    // Watches the window of `screen`; installs itself when the application
    // runs on X11 (xcb), and does nothing elsewhere.
    explicit NativeKeyClicks(QWidget* screen);
    // Reads events of the X input extension with this major opcode, as
    // they are handed to it; installs nothing (tests feed it events).
    NativeKeyClicks(QWidget* screen, int inputOpcode);
    ~NativeKeyClicks() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    KeyboardButton* keyAt(QWidget* window, int deviceX, int deviceY) const;

    QPointer<QWidget> screen_;
    QPointer<KeyboardButton> pressedKey_;
    std::optional<quint32> lastPress_, lastRelease_;  // server times already seen
    int inputOpcode_ = -1;
    bool installed_ = false;
};

}  // namespace zeriko
