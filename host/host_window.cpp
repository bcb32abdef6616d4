#include "host_window.h"

#include "focus_channel.h"
#include "host_startup.h"

#include "native_plugins.h"
#include "x11_active_window.h"

#include <engine.h>
#include <view_controller.h>

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace host {

HostWindow::HostWindow(engine::EngineProject project, QString appDir)
    : project_(std::move(project)), appDir_(std::move(appDir)) {}

HostWindow::~HostWindow() {
    // The window goes before the members it uses while closing.
    Close();
}

bool HostWindow::AfterCreate() {
    if (!TopLevelWindow::AfterCreate()) return false;
    const QRect bounds = ClientBounds();
    viewController_ =
        std::make_unique<engine::ViewController>(bounds.width(), bounds.height(), project_, appDir_);
    engine::Engine* engine = viewController_->engine();
    if (!engine || !viewController_->view()) {
        // One line on standard error naming what failed; nothing else is shown.
        qCCritical(lcHost, "%s",
                   qPrintable(viewController_->errorString().replace(QLatin1Char('\n'), QLatin1Char(' '))));
        viewController_.reset();
        return false;
    }
    RegisterNativePlugIns(engine->pluginRegistry());
    AttachContent(viewController_->view());
    focusChannel_ = OpenFocusChannel(engine->messenger(), *this);
    viewController_->setNextFrameCallback([this] { ShowNormal(); });
    viewController_->forceRedraw();
    engine->start();
    return true;
}

void HostWindow::BeforeDestroy() {
    if (focusChannel_) focusChannel_->setMethodCallHandler(nullptr);
    focusChannel_.reset();
    viewController_.reset();
    TopLevelWindow::BeforeDestroy();
}

bool HostWindow::HandleMessage(QWidget* window, QEvent* event) {
    if (event->type() == QEvent::ApplicationFontChange && viewController_)
        viewController_->reloadSystemFonts();
    return TopLevelWindow::HandleMessage(window, event);
}

void HostWindow::RegisterNativePlugIns(engine::LazyPluginRegistry* registry) {
    registry->registerAudioPlayer(&plugins::createAudioPlayer);
    registry->registerFileSelector(&plugins::createFileSelector);
    registry->registerAudioRecorder(&plugins::createAudioRecorder);
    registry->registerUrlLauncher(&plugins::createUrlLauncher);
}

void HostWindow::Minimize() {
    if (QWidget* window = NativeHandle()) window->showMinimized();
}

void HostWindow::MakeFocusable() {
    QWidget* window = NativeHandle();
    if (!window) return;
    const std::uint64_t active = x11::activeWindow();
    if (active && active != window->winId()) previousActiveWindow_ = active;
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Changes the hint in place; QWidget::setWindowFlag would recreate the window.
    window->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    window->raise();
    window->show();
    window->activateWindow();
    if (viewController_ && viewController_->view()) viewController_->view()->setFocus();
}

void HostWindow::MakeNonFocusable() {
    QWidget* window = NativeHandle();
    if (!window) return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    // On X11 the keyboard would otherwise stay with us, and the next injected
    // keystroke would land in our own window: hand it back.
    if (previousActiveWindow_ && x11::activeWindow() == window->winId())
        x11::activateWindow(previousActiveWindow_);
    previousActiveWindow_ = 0;
}

}  // namespace host
