#include "host_window_win.h"

#include "focus_channel.h"
#include "host_startup.h"
#include "native_plugins.h"

#include <engine.h>
#include <plugin_registry.h>
#include <view_controller.h>

#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace host {

HostWindow::HostWindow(engine::EngineProject project, QString appDir)
    : project_(std::move(project)), appDir_(std::move(appDir)) {}

HostWindow::~HostWindow() {
    focusChannel_.reset();
    viewController_.reset();
}

bool HostWindow::AfterCreate() {
    if (!Win32Window::AfterCreate()) return false;
    const RECT bounds = ClientBounds();
    viewController_ = std::make_unique<engine::ViewController>(bounds.right - bounds.left,
                                                               bounds.bottom - bounds.top, project_, appDir_);
    engine::Engine* engine = viewController_->engine();
    QWidget* view = viewController_->view();
    if (!engine || !view) {
        qCCritical(lcHost, "%s", qPrintable(viewController_->errorString()));
        viewController_.reset();
        return false;
    }
    RegisterNativePlugIns(engine->pluginRegistry());
    // The view becomes a native child of this window.
    view->setAttribute(Qt::WA_NativeWindow);
    view->winId();
    view->windowHandle()->setParent(QWindow::fromWinId(reinterpret_cast<WId>(NativeHandle())));
    view->show();
    const HWND viewHandle = reinterpret_cast<HWND>(view->winId());
    AttachContent(viewHandle);
    focusTarget_ = std::make_unique<Win32FocusTarget>(NativeHandle(), viewHandle);
    focusChannel_ = OpenFocusChannel(engine->messenger(), *focusTarget_);
    viewController_->setNextFrameCallback([this] { ShowNormal(); });
    viewController_->forceRedraw();
    engine->start();
    return true;
}

void HostWindow::BeforeDestroy() {
    if (focusChannel_) focusChannel_->setMethodCallHandler(nullptr);
    focusChannel_.reset();
    viewController_.reset();
    focusTarget_.reset();
    Win32Window::BeforeDestroy();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_FONTCHANGE && viewController_) viewController_->reloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void HostWindow::RegisterNativePlugIns(engine::LazyPluginRegistry* registry) {
    registry->registerAudioPlayer(&plugins::createAudioPlayer);
    registry->registerFileSelector(&plugins::createFileSelector);
    registry->registerAudioRecorder(&plugins::createAudioRecorder);
    registry->registerUrlLauncher(&plugins::createUrlLauncher);
}

}  // namespace host
