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

// Loads the application library; runs its entry when the host has finished
// setting up (plug-ins, channel) and calls start().
class Engine final : public QObject {
    Q_OBJECT
public:
    // Resolves paths against appDir. Check isValid() afterwards.
    Engine(const EngineProject& project, const QString& appDir, RootView* view);
    ~Engine() override;

    bool isValid() const { return entry_ != nullptr; }
    // Runs the application's entry, once. Called by the host at the end of
    // its set-up rather than from the event loop: the first frame is then
    // built before the loop turns, not after a round of it.
    void start();
    QString errorString() const { return error_; }

    Messenger* messenger() { return &messenger_; }
    LazyPluginRegistry* pluginRegistry() { return &plugins_; }

private:
    class Context;
    QLibrary library_;
    AppEntryFunction entry_ = nullptr;
    bool started_ = false;
    QString error_;
    QueuedMessenger messenger_;
    LazyPluginRegistry plugins_;
    std::unique_ptr<Context> context_;
};

}  // namespace engine
