#pragma once
// The Windows host window: Win32Window with the engine's view as its content
// and the window-focus channel.

#include "win32_focus_target.h"
#include "win32_window.h"

#include <engine_project.h>
#include <method_channel.h>

#include <QString>

#include <memory>

namespace engine {
class LazyPluginRegistry;
class ViewController;
}  // namespace engine

namespace host {

class HostWindow final : public Win32Window {
public:
    HostWindow(engine::EngineProject project, QString appDir);
    ~HostWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool AfterCreate() override;
    void BeforeDestroy() override;

private:
    static void RegisterNativePlugIns(engine::LazyPluginRegistry* registry);

    engine::EngineProject project_;
    QString appDir_;
    std::unique_ptr<engine::ViewController> viewController_;
    std::unique_ptr<engine::MethodChannel> focusChannel_;
    std::unique_ptr<Win32FocusTarget> focusTarget_;
};

}  // namespace host
