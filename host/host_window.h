#pragma once

#include "focus_call.h"
#include "top_level_window.h"

#include <engine_project.h>
#include <method_channel.h>

#include <cstdint>
#include <memory>

namespace engine {
class LazyPluginRegistry;
class ViewController;
}  // namespace engine

namespace host {

// The top-level window with the engine inside; answers the application's
// window-focus requests.
class HostWindow final : public TopLevelWindow, private FocusTarget {
public:
    HostWindow(engine::EngineProject project, QString appDir);
    ~HostWindow() override;

protected:
    bool HandleMessage(QWidget* window, QEvent* event) override;
    bool AfterCreate() override;
    void BeforeDestroy() override;

private:
    static void RegisterNativePlugIns(engine::LazyPluginRegistry* registry);

    void Minimize() override;
    void MakeFocusable() override;
    void MakeNonFocusable() override;

    engine::EngineProject project_;
    QString appDir_;
    std::unique_ptr<engine::ViewController> viewController_;
    std::unique_ptr<engine::MethodChannel> focusChannel_;
    std::uint64_t previousActiveWindow_ = 0;
};

}  // namespace host
