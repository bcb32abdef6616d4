#pragma once
// The Linux top-level window: the sibling of the Windows host's Win32Window,
// with the same interface, built on a Qt top-level widget.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QEvent;
class QWidget;

namespace host {

class TopLevelWindow {
public:
    TopLevelWindow();
    virtual ~TopLevelWindow();
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    // Creates the window hidden, on top and non-activating. origin and size are
    // logical pixels; Qt scales them to the display.
    bool Open(const QString& title, const QPoint& origin, const QSize& size);
    bool ShowNormal();
    void Close();
    void AttachContent(QWidget* content);
    QWidget* NativeHandle() const;
    QRect ClientBounds() const;
    void SetExitOnClose(bool exitOnClose) { exitOnClose_ = exitOnClose; }

protected:
    // Offered every event of the window first; true means handled.
    virtual bool HandleMessage(QWidget* window, QEvent* event);
    virtual bool AfterCreate() { return true; }
    virtual void BeforeDestroy() {}

private:
    class Frame;
    void Destroy(bool fromEvent);

    bool exitOnClose_ = false;
    QPointer<QWidget> handle_;
    QPointer<QWidget> content_;
};

}  // namespace host
