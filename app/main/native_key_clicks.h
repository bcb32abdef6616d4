#pragma once
// Clicks on the on-screen keys taken straight from the X server's button
// events. Qt hands a button event to the widget about a millisecond after it
// has read it (it queues window-system events for a later pass of the loop);
// the keystroke a click sends need not wait for that. A press and a release
// of the left button on the same key run the key's action when the release
// is read; Qt's own delivery of that release then only finishes the press.

#include <QAbstractNativeEventFilter>
#include <QPointer>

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
    int inputOpcode_ = -1;
    bool installed_ = false;
};

}  // namespace zeriko
