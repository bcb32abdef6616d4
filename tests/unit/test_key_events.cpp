// The key events the injection operations produce, batch by batch.

#include "../support/recording_sink.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "../support/run_task.h"
#include "services/xtest_typist.h"

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace zeriko::testing;
namespace wks = zeriko::windows_keyboard_service;

TEST(KeyEvents, SendTextIsTwoCallsPerCodeUnit) {
    struct Case {
        QString text;
        std::vector<std::vector<KeyEvent>> expected;
    };
    const Case cases[] = {
        {u""_s, {}},
        {u"ب"_s, {{unicodeDown(0x0628)}, {unicodeUp(0x0628)}}},
        {QString::fromUcs4(U"\U0001F600"),
         {{unicodeDown(0xD83D)}, {unicodeUp(0xD83D)}, {unicodeDown(0xDE00)}, {unicodeUp(0xDE00)}}},
        {u"a b"_s,
         {{unicodeDown('a')},
          {unicodeUp('a')},
          {unicodeDown(' ')},
          {unicodeUp(' ')},
          {unicodeDown('b')},
          {unicodeUp('b')}}},
        {u"\n"_s, {{unicodeDown(10)}, {unicodeUp(10)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingSink sink;
        wks::sendText(c.text);
        EXPECT_EQ(sink.batches, c.expected);
    }
}

TEST(KeyEvents, VirtualKeysAndShortcuts) {
    RecordingSink sink;
    wks::sendSpace();
    wks::sendEnter();
    wks::sendBackspace();
    wks::clearAll();
    const std::vector<std::vector<KeyEvent>> expected{
        {vkDown(0x20)},
        {vkUp(0x20)},
        {vkDown(0x0D)},
        {vkUp(0x0D)},
        {vkDown(0x08)},
        {vkUp(0x08)},
        {vkDown(0x11), vkDown(0x41), vkUp(0x41), vkUp(0x11)},
        {vkDown(0x08)},
        {vkUp(0x08)},
    };
    EXPECT_EQ(sink.batches, expected);
}

TEST(KeyEvents, PasteWritesClipboardThenCtrlVAfter50ms) {
    RecordingSink sink;
    QGuiApplication::clipboard()->setText(u"old"_s);
    zeriko::testing::runTask(wks::pasteText(QString()));
    EXPECT_TRUE(sink.batches.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"old"_s);

    // The pause is a minimum: the target must have taken the clipboard first.
    for (int i = 0; i < 10; ++i) {
        RecordingSink timed;
        QElapsedTimer timer;
        timer.start();
        zeriko::testing::runTask(wks::pasteText(u"x"_s));
        ASSERT_EQ(timed.batches.size(), 1u);
        EXPECT_GE(timed.sentAfterNs(timer), 50'000'000);
    }
    zeriko::testing::runTask(wks::pasteText(u"نص 😀"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"نص 😀"_s);
    const std::vector<std::vector<KeyEvent>> expected{{vkDown(0x11), vkDown(0x56), vkUp(0x56), vkUp(0x11)}};
    EXPECT_EQ(sink.batches, expected);

    zeriko::testing::runTask(wks::copyText(u"copied"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"copied"_s);
    EXPECT_EQ(sink.batches.size(), 1u) << "copy never types";
}

TEST(XTestTypist, WithoutADisplayTypesNothingAndSaysSoOnce) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    {
        zeriko::XTestTypist typist;
        typist.prepare(U"بت");
        typist.character(U'ب', true);
        typist.character(U'ب', false);
        typist.virtualKey(0x20, true);
        typist.virtualKey(0x20, false);
        EXPECT_FALSE(typist.available());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (!display.isNull()) qputenv("DISPLAY", display);
    EXPECT_EQ(err, "nuqtara.typing: no X display; keys are shown here but not typed elsewhere\n");
}
