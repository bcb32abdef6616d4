#include "top_level_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace host {

class TopLevelWindow::Frame final : public QWidget {
public:
    explicit Frame(TopLevelWindow* owner)
        // Never take focus on a click, so keystrokes keep going to the
        // application the user was working in; stay above other windows.
        : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
          owner_(owner) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void detach() { owner_ = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (owner_ && owner_->HandleMessage(this, event)) return true;
        return QWidget::event(event);
    }

private:
    TopLevelWindow* owner_;
};

TopLevelWindow::TopLevelWindow() = default;

TopLevelWindow::~TopLevelWindow() {
    Close();
}

bool TopLevelWindow::Open(const QString& title, const QPoint& origin, const QSize& size) {
    Close();
    auto* frame = new Frame(this);
    handle_ = frame;
    frame->setWindowTitle(title);
    frame->move(origin);
    frame->resize(size);
    frame->winId();  // create the native window now, still hidden
    if (!AfterCreate()) {
        Close();
        return false;
    }
    return true;
}

bool TopLevelWindow::ShowNormal() {
    if (!handle_) return false;
    handle_->showNormal();
    return true;
}

void TopLevelWindow::Close() {
    Destroy(false);
}

void TopLevelWindow::Destroy(bool fromEvent) {
    if (!handle_) return;
    BeforeDestroy();
    auto* frame = static_cast<Frame*>(handle_.data());
    handle_ = nullptr;
    content_ = nullptr;
    frame->detach();
    frame->hide();
    if (fromEvent)
        frame->deleteLater();
    else
        delete frame;
    if (exitOnClose_) QCoreApplication::quit();
}

void TopLevelWindow::AttachContent(QWidget* content) {
    if (!handle_) return;
    if (content_ && content_ != content) content_->setParent(nullptr);
    content_ = content;
    handle_->layout()->addWidget(content);
    content->show();
}

QWidget* TopLevelWindow::NativeHandle() const {
    return handle_;
}

QRect TopLevelWindow::ClientBounds() const {
    return handle_ ? handle_->rect() : QRect();
}

bool TopLevelWindow::HandleMessage(QWidget*, QEvent* event) {
    if (event->type() == QEvent::Close) {
        // Closing destroys the window, as on Windows.
        event->accept();
        Destroy(true);
        return true;
    }
    return false;
}

}  // namespace host
