// Editing commands: what reaches the other application and what the text becomes.

#include "../support/recording_sink.h"

#include <main/zeriko_screen_state.h>

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "../support/run_task.h"

using namespace Qt::StringLiterals;
using namespace zeriko;
using namespace zeriko::testing;
namespace wks = zeriko::windows_keyboard_service;

namespace {

struct Case {
    const char* name;
    TextValue before;
    std::function<void(ZerikoScreenState&)> command;
    QString text;
    int caret;
    std::vector<std::vector<KeyEvent>> sent;
};

TextValue selected(const QString& text, int start, int end) {
    return {text, start, end, -1, -1};
}

}  // namespace

TEST(EditingCommands, TableOfEdits) {
    const std::vector<Case> cases{
        {"insert at start, no selection",
         {},
         [](auto& s) { s.insertText(u"ب"_s); },
         u"ب"_s,
         1,
         {{unicodeDown(0x0628)}, {unicodeUp(0x0628)}}},
        {"insert with no selection goes to the end",
         selected(u"اب"_s, -1, -1),
         [](auto& s) { s.insertText(u"ت"_s); },
         u"ابت"_s,
         3,
         {{unicodeDown(0x062A)}, {unicodeUp(0x062A)}}},
        {"insert replaces a selection",
         selected(u"abcdef"_s, 2, 4),
         [](auto& s) { s.insertText(u"م"_s); },
         u"abمef"_s,
         3,
         {{unicodeDown(0x0645)}, {unicodeUp(0x0645)}}},
        {"space key presses the space key", selected(u"a"_s, 1, 1), [](auto& s) { s.insertText(u" "_s); },
         u"a "_s, 2, press(wks::kVkSpace)},
        {"lam-alef types two characters",
         {},
         [](auto& s) { s.insertText(u"لا"_s); },
         u"لا"_s,
         2,
         {{unicodeDown(0x0644)}, {unicodeUp(0x0644)}, {unicodeDown(0x0627)}, {unicodeUp(0x0627)}}},
        {"insert without sending", {}, [](auto& s) { s.insertText(u"x"_s, false); }, u"x"_s, 1, {}},
        {"backspace at 0 sends but keeps the text", selected(u"ab"_s, 0, 0), [](auto& s) { s.backspace(); },
         u"ab"_s, 0, press(wks::kVkBack)},
        {"backspace on empty text still sends",
         {},
         [](auto& s) { s.backspace(); },
         u""_s,
         -1,
         press(wks::kVkBack)},
        {"backspace without selection removes the last unit", selected(u"لا"_s, -1, -1),
         [](auto& s) { s.backspace(); }, u"ل"_s, 1, press(wks::kVkBack)},
        {"backspace removes only the diacritic", selected(u"بَ"_s, 2, 2), [](auto& s) { s.backspace(); },
         u"ب"_s, 1, press(wks::kVkBack)},
        {"backspace removes a character outside the BMP whole", selected(u"a\U0001F600"_s, 3, 3),
         [](auto& s) { s.backspace(); }, u"a"_s, 1, press(wks::kVkBack)},
        {"backspace after an emoji with a mark removes the mark alone", selected(u"\U0001F600\u064E"_s, 3, 3),
         [](auto& s) { s.backspace(); }, u"\U0001F600"_s, 2, press(wks::kVkBack)},
        {"backspace over a selection deletes the range", selected(u"abcdef"_s, 1, 5),
         [](auto& s) { s.backspace(); }, u"af"_s, 1, press(wks::kVkBack)},
        {"enter over a selection inserts a line feed", selected(u"abcd"_s, 1, 3),
         [](auto& s) { s.handleEnter(); }, u"a\nd"_s, 2, press(wks::kVkReturn)},
        {"clear on empty still sends Ctrl+A and Backspace",
         {},
         [](auto& s) { s.clearText(); },
         u""_s,
         0,
         {{vkDown(0x11), vkDown(0x41), vkUp(0x41), vkUp(0x11)}, {vkDown(0x08)}, {vkUp(0x08)}}},
        {"clear empties the text",
         selected(u"abc"_s, 1, 2),
         [](auto& s) { s.clearText(); },
         u""_s,
         0,
         {{vkDown(0x11), vkDown(0x41), vkUp(0x41), vkUp(0x11)}, {vkDown(0x08)}, {vkUp(0x08)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        ZerikoScreenState state(false);
        state.setTextFromView(c.before);
        c.command(state);
        EXPECT_EQ(state.textValue().text, c.text);
        EXPECT_EQ(state.textValue().selectionStart, c.caret);
        EXPECT_EQ(state.textValue().selectionEnd, c.caret);
        EXPECT_EQ(sink.batches, c.sent);
    }
}

TEST(EditingCommands, CopyTrimsAndNeverTypes) {
    RecordingSink sink;
    ZerikoScreenState state(false);
    QSignalSpy notices(&state, &ZerikoScreenState::notice);
    QGuiApplication::clipboard()->setText(u"before"_s);

    state.setTextFromView(selected(u" \n \n"_s, 1, 1));
    zeriko::testing::runTask(state.copyText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), u"There is no text to copy / لا يوجد نص للنسخ"_s);

    state.setTextFromView(selected(u"  سلام \n"_s, 3, 5));
    zeriko::testing::runTask(state.copyText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"سلام"_s);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1][0].toString(), u"Text copied / تم نسخ النص"_s);
    EXPECT_EQ(state.textValue().text, u"  سلام \n"_s);
    EXPECT_EQ(state.textValue().selectionStart, 3) << "copy leaves the selection alone";
    EXPECT_TRUE(sink.batches.empty());
}

TEST(EditingCommands, DeviceKeyboardToggleOnlyMovesFocus) {
    RecordingSink sink;
    ZerikoScreenState state(false);
    QSignalSpy focus(&state, &ZerikoScreenState::textFocusRequested);
    state.toggleDeviceKeyboard();
    EXPECT_TRUE(state.flags().useDeviceKeyboard);
    state.toggleDeviceKeyboard();
    EXPECT_FALSE(state.flags().useDeviceKeyboard);
    ASSERT_EQ(focus.size(), 2);
    EXPECT_TRUE(focus[0][0].toBool());
    EXPECT_FALSE(focus[1][0].toBool());
    EXPECT_TRUE(sink.batches.empty());
}
