#pragma once
// Stand-ins for the host's audio player, save dialog and URL handler, put
// in place for as long as they live.

#include <services/platform_plugins.h>

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace zeriko::testing {

struct FakePlayer final : engine::AudioPlayer {
    std::vector<QString> calls;  // "stop", "play <n bytes>"
    QByteArray played;
    QString endWith;  // the error playback ends with; empty: its end
    bool endsByItself = true;
    std::function<void(const QString&)> pending;

    void play(const QByteArray& bytes, std::function<void(const QString&)> onFinished) override {
        calls.push_back(QStringLiteral("play %1").arg(bytes.size()));
        played = bytes;
        pending = std::move(onFinished);
        if (endsByItself) QTimer::singleShot(20, [this] { end(endWith); });
    }
    void stop() override {
        calls.push_back(QStringLiteral("stop"));
        end(QString());
    }
    void end(const QString& error) {
        if (!pending) return;
        auto done = std::move(pending);
        pending = nullptr;
        done(error);
    }
    Seam<engine::AudioPlayer>::Guard guard{platform_plugins::audioPlayerSeam(), this};
};

struct FakeSaveDialog final : engine::FileSelector {
    QString answer;  // the chosen path; empty: cancelled
    QString suggested, filter;
    int shown = 0;
    void getSaveLocation(const QString& suggestedName, const QString& filterText,
                         std::function<void(const QString&)> onChosen) override {
        ++shown;
        suggested = suggestedName;
        filter = filterText;
        QTimer::singleShot(0, [onChosen, a = answer] { onChosen(a); });
    }
    Seam<engine::FileSelector>::Guard guard{platform_plugins::fileSelectorSeam(), this};
};

// The system's URL handler: records what it is asked to open.
struct FakeUrlLauncher final : engine::UrlLauncher {
    bool opens = true;
    std::vector<QByteArray> opened;  // as encoded
    std::function<void()> onLaunch;
    bool launch(const QUrl& url) override {
        opened.push_back(url.toEncoded());
        if (onLaunch) onLaunch();
        return opens;
    }
    Seam<engine::UrlLauncher>::Guard guard{platform_plugins::urlLauncherSeam(), this};
};

}  // namespace zeriko::testing
