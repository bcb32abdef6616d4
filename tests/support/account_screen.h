#pragma once
// The real keyboard screen, signed out, over the loopback backend, with a
// host that records what the window was asked to do and a URL handler that
// records what it was asked to open, all in one list of events.

#include "fake_plugins.h"
#include "identity_fixture.h"

#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/window_focus_service.h"

#include <messenger.h>

#include <QElapsedTimer>
#include <QTimer>

namespace zeriko::testing {

struct AccountScreen : Identity {
    void SetUp() override {
        Identity::SetUp();
        clock.start();
        messenger.setMethodCallHandler(
            "zeriko/window_focus", [this](const engine::MethodCall& call, auto reply) {
                record(call.method == u"minimize"_s
                           ? u"minimize"_s
                           : u"focusable "_s + (call.arguments.toBool() ? u"true"_s : u"false"_s));
                reply->success(true);
            });
        launcher.onLaunch = [this] { record(u"open "_s + QString::fromUtf8(launcher.opened.back())); };
        ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS"));
        screen = std::make_unique<ZerikoScreen>(true, qEnvironmentVariable("NUQTARA_ASSETS"),
                                                [](std::function<void()> f) { QTimer::singleShot(0, f); });
        screen->resize(1000, 700);
        screen->show();
        QObject::connect(screen->state(), &ZerikoScreenState::notice, [this](const QString& t, QRgb c) {
            notices << t;
            colors.push_back(c);
        });
    }
    void TearDown() override {
        screen.reset();
        Identity::TearDown();
    }
    void record(const QString& event) {
        events << event;
        eventNs.push_back(clock.nsecsElapsed());
    }
    // Nanoseconds between the first events named `from` and `to`.
    qint64 between(const QString& from, const QString& to) const {
        qint64 a = -1, b = -1;
        for (qsizetype i = 0; i < events.size(); ++i) {
            if (a < 0 && events[i].startsWith(from)) a = eventNs[size_t(i)];
            if (b < 0 && events[i].startsWith(to)) b = eventNs[size_t(i)];
        }
        return a < 0 || b < 0 ? -1 : b - a;
    }

    engine::QueuedMessenger messenger;
    Seam<engine::Messenger>::Guard fakeHost{window_focus_service::messengerSeam(), &messenger};
    FakeUrlLauncher launcher;
    QElapsedTimer clock;
    QStringList events;
    std::vector<qint64> eventNs;
    QStringList notices;
    std::vector<QRgb> colors;
    std::unique_ptr<ZerikoScreen> screen;
};

}  // namespace zeriko::testing
