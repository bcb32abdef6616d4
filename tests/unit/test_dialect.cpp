// The remembered dialect: normalization, the table, and the menu.

#include "../support/run_task.h"

#include "main/top_bar.h"
#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/dialect_preferences_service.h"
#include "services/exceptions.h"
#include "services/preference_store.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zeriko;
using zeriko::testing::runTask;
namespace prefs = zeriko::preference_store;

namespace {

struct DialectTest : ::testing::Test {
    void SetUp() override { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path()); }
    QTemporaryDir config;
};

}  // namespace

TEST_F(DialectTest, LoadNormalizesAndFallsBackToAuto) {
    struct Case {
        std::optional<QString> stored;
        QString loaded;
    };
    const std::vector<Case> cases{
        {std::nullopt, u"auto"_s}, {u" Gulf "_s, u"gulf"_s}, {u"STANDARD"_s, u"standard"_s},
        {u"klingon"_s, u"auto"_s}, {u""_s, u"auto"_s},       {u"maghreb"_s, u"maghreb"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(u"(none)"_s).toStdString());
        if (c.stored)
            prefs::writeText(u"voice_dialect"_s, *c.stored);
        else
            prefs::remove(u"voice_dialect"_s);
        EXPECT_EQ(runTask(DialectPreferencesService::load()), c.loaded);
    }
}

TEST_F(DialectTest, SaveStoresTheNormalizedCodeOrRefusesAndKeepsTheEntry) {
    runTask(DialectPreferencesService::save(u" Egyptian"_s));
    EXPECT_EQ(prefs::readText(u"voice_dialect"_s), u"egyptian"_s);
    try {
        runTask(DialectPreferencesService::save(u"Klingon"_s));
        FAIL() << "no failure";
    } catch (const InvalidArgumentError& e) {
        EXPECT_EQ(e.textForm(), u"Invalid argument (dialect): Unsupported dialect: \"Klingon\""_s);
    }
    EXPECT_EQ(prefs::readText(u"voice_dialect"_s), u"egyptian"_s);
}

TEST_F(DialectTest, AnUnreadableStoreLoadsAuto) {
    // The store's folder is a file: nothing can be read or written there.
    QFile blocker(config.filePath(u"Nuqtara"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(runTask(DialectPreferencesService::load()), u"auto"_s);
    EXPECT_THROW(runTask(DialectPreferencesService::save(u"gulf"_s)), std::exception);
}

TEST_F(DialectTest, ScreenLoadsTheStoredDialectAndTheMenuChecksIt) {
    prefs::writeText(u"voice_dialect"_s, u" Gulf "_s);
    ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS"));
    ZerikoScreen screen(false, qEnvironmentVariable("NUQTARA_ASSETS"),
                        [](std::function<void()> f) { QTimer::singleShot(0, f); });
    screen.resize(1000, 700);
    screen.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.state()->flags().dialect, u"gulf"_s);

    QStringList notices;
    QObject::connect(screen.state(), &ZerikoScreenState::notice,
                     [&](const QString& t, QRgb) { notices << t; });
    QToolButton* button = nullptr;
    for (QToolButton* b : screen.topBar()->controls())
        if (b->toolTip() == u"Voice dialect / اللهجة الصوتية"_s) button = b;
    ASSERT_NE(button, nullptr);
    QStringList checked;
    QString highlighted;
    QTimer::singleShot(200, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->isChecked()) checked << a->text();
        highlighted = menu->activeAction() ? menu->activeAction()->text() : QString();
        // Choose Iraqi with the keyboard, as a user may.
        for (QAction* a : menu->actions())
            if (a->data().toString() == u"iraqi"_s) menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    button->click();
    EXPECT_EQ(checked, QStringList{u"Gulf / خليجي"_s});
    EXPECT_EQ(highlighted, u"Gulf / خليجي"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.state()->flags().dialect, u"iraqi"_s);
    EXPECT_EQ(prefs::readText(u"voice_dialect"_s), u"iraqi"_s);
    EXPECT_EQ(notices, QStringList{u"Voice dialect: Iraqi / عراقي"_s});
}
