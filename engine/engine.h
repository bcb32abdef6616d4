#pragma once

#include "app_context.h"
#include "engine_project.h"
#include "messenger.h"
#include "plugin_registry.h"

#include <QLibrary>
#include <QObject>

#include <memory>

namespace engine {

class RootView;

// Loads the application library and runs its entry from the event loop, so
// that the host can finish setting up (plug-ins, channel) before the
// application starts using them.
class Engine final : public QObject {
    Q_OBJECT
public:
    // Resolves paths against appDir. Check isValid() afterwards.
    Engine(const EngineProject& project, const QString& appDir, RootView* view);
    ~Engine() override;

    bool isValid() const { return entry_ != nullptr; }
    QString errorString() const { return error_; }

    Messenger* messenger() { return &messenger_; }
    LazyPluginRegistry* pluginRegistry() { return &plugins_; }

private:
    class Context;
    QLibrary library_;
    AppEntryFunction entry_ = nullptr;
    QString error_;
    QueuedMessenger messenger_;
    LazyPluginRegistry plugins_;
    std::unique_ptr<Context> context_;
};

}  // namespace engine
