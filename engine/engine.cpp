#include "engine.h"

#include "view_controller.h"

#include <QDir>

namespace engine {

class Engine::Context final : public AppContext {
public:
    Context(Engine* engine, RootView* view, std::vector<std::string> args, QString assets)
        : engine_(engine), view_(view), args_(std::move(args)), assets_(std::move(assets)) {}

    const std::vector<std::string>& arguments() const override { return args_; }
    QString assetDirectory() const override { return assets_; }
    Messenger* messenger() override { return engine_->messenger(); }
    PluginRegistry* plugins() override { return engine_->pluginRegistry(); }
    void setRootWidget(QWidget* widget) override {
        if (view_) view_->setContent(widget);
    }
    void addNextFrameCallback(std::function<void()> callback) override {
        if (view_) view_->addNextFrameCallback(std::move(callback));
    }

private:
    Engine* engine_;
    QPointer<RootView> view_;
    std::vector<std::string> args_;
    QString assets_;
};

Engine::Engine(const EngineProject& project, const QString& appDir, RootView* view) {
    const QString path = QDir(appDir).absoluteFilePath(project.appLibraryFile);
    library_.setFileName(path);
    // Our symbols stay local to the library; it carries its own copies.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library_.load()) {
        error_ = QStringLiteral("cannot load the application library %1: %2")
                     .arg(QDir::toNativeSeparators(path), library_.errorString());
        return;
    }
    const std::string entryName =
        project.entryFunctionName.empty() ? kDefaultEntryName : project.entryFunctionName;
    entry_ = reinterpret_cast<AppEntryFunction>(library_.resolve(entryName.c_str()));
    if (!entry_) {
        error_ = QStringLiteral("the application library %1 has no entry %2")
                     .arg(QDir::toNativeSeparators(path), QString::fromStdString(entryName));
        return;
    }
    context_ = std::make_unique<Context>(this, view, project.entryArguments,
                                         QDir(appDir).absoluteFilePath(project.assetDirectory));
}

void Engine::start() {
    if (started_ || !entry_) return;
    started_ = true;
    entry_(context_.get());
}

// The library stays loaded: objects of the application may outlive the engine
// until the process ends.
Engine::~Engine() = default;

}  // namespace engine
