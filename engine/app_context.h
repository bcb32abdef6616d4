#pragma once
// What the engine hands to the application's entry.

#include "method_channel.h"
#include "plugins.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace engine {

class AppContext {
public:
    virtual ~AppContext() = default;
    // The host's command-line arguments, UTF-8.
    virtual const std::vector<std::string>& arguments() const = 0;
    // Absolute path of the application's asset directory.
    virtual QString assetDirectory() const = 0;
    virtual Messenger* messenger() = 0;
    virtual PluginRegistry* plugins() = 0;
    // Makes widget the content of the root view (the view takes ownership).
    virtual void setRootWidget(QWidget* widget) = 0;
    // Runs once after the next frame of the root view.
    virtual void addNextFrameCallback(std::function<void()> callback) = 0;
};

// Default entry symbol of the application library.
inline constexpr const char* kDefaultEntryName = "zeriko_app_main";
using AppEntryFunction = void (*)(AppContext*);

}  // namespace engine
