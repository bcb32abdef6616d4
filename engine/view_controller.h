#pragma once

#include "engine_project.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;

// The engine's view: holds the application's root widget and produces frames.
class RootView final : public QWidget {
    Q_OBJECT
public:
    explicit RootView(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    void addNextFrameCallback(std::function<void()> callback);
    void requestFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frameDone();
    void produceHiddenFrame();

    QPointer<QWidget> content_;
    std::vector<std::function<void()>> frameCallbacks_;
    bool watching_ = false;
};

// Owns the engine and its view.
class ViewController {
public:
    // appDir: directory the project's relative paths start from.
    ViewController(int width, int height, const EngineProject& project, const QString& appDir);
    ~ViewController();

    // Null when the engine could not start (see errorString()).
    Engine* engine() const;
    RootView* view() const { return view_; }
    QString errorString() const { return error_; }

    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    void reloadSystemFonts();

private:
    QPointer<RootView> view_;
    std::unique_ptr<Engine> engine_;
    QString error_;
};

}  // namespace engine
