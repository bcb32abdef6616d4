#include "view_controller.h"

#include "engine.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace engine {

RootView::RootView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void RootView::setContent(QWidget* content) {
    if (content_ == content) return;
    delete content_;
    content_ = content;
    if (content_) layout()->addWidget(content_);
    requestFrame();
}

void RootView::addNextFrameCallback(std::function<void()> callback) {
    frameCallbacks_.push_back(std::move(callback));
    requestFrame();
}

void RootView::requestFrame() {
    if (frameCallbacks_.empty() || !content_) return;
    if (isVisible()) {
        // A frame is the window's next paint pass; watch for it.
        if (!watching_) {
            watching_ = true;
            qApp->installEventFilter(this);
        }
        update();
    } else {
        // Qt paints nothing while hidden. The frame is the laid-out widget
        // tree, which the first expose then paints in one pass.
        QTimer::singleShot(0, this, &RootView::produceHiddenFrame);
    }
}

void RootView::produceHiddenFrame() {
    if (frameCallbacks_.empty() || !content_) return;
    if (isVisible()) {
        requestFrame();
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    frameDone();
}

bool RootView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && watched == window()) {
        // The paint happens while this event is handled; run the callbacks after it.
        QTimer::singleShot(0, this, &RootView::frameDone);
    }
    return false;
}

void RootView::frameDone() {
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
    auto callbacks = std::move(frameCallbacks_);
    frameCallbacks_.clear();
    for (auto& callback : callbacks) callback();
}

ViewController::ViewController(int width, int height, const EngineProject& project, const QString& appDir)
    : view_(new RootView) {
    view_->resize(width, height);
    auto engine = std::make_unique<Engine>(project, appDir, view_);
    if (engine->isValid())
        engine_ = std::move(engine);
    else
        error_ = engine->errorString();
}

ViewController::~ViewController() {
    // The application's widgets go first, then the engine, then the view.
    if (view_) view_->setContent(nullptr);
    engine_.reset();
    delete view_;
}

Engine* ViewController::engine() const {
    return engine_.get();
}

void ViewController::setNextFrameCallback(std::function<void()> callback) {
    if (view_) view_->addNextFrameCallback(std::move(callback));
}

void ViewController::forceRedraw() {
    if (view_) view_->requestFrame();
}

void ViewController::reloadSystemFonts() {
    // Qt has already told every widget (this runs on its ApplicationFontChange);
    // sending that event again would come straight back here. Measure and draw anew.
    for (QWidget* w : QApplication::allWidgets()) {
        w->updateGeometry();
        w->update();
    }
}

}  // namespace engine
