// The real screen widgets on the offscreen platform.

#include "../support/recording_sink.h"

#include <main/action_button.h>
#include <main/keyboard_button.h>
#include <main/keyboard_panel.h>
#include <main/status_line.h>
#include <main/text_area.h>
#include <main/top_bar.h>
#include <main/zeriko_app.h>
#include <main/zeriko_screen.h>
#include <main/zeriko_screen_state.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zeriko;
using namespace zeriko::testing;

namespace {

QString assets() {
    return qEnvironmentVariable("NUQTARA_ASSETS");
}

struct ScreenFixture : ::testing::Test {
    static void SetUpTestSuite() { ZerikoApp::applyTheme(assets()); }
    void SetUp() override {
        screen = std::make_unique<ZerikoScreen>(false, assets(),
                                                [](std::function<void()> f) { QTimer::singleShot(0, f); });
    }
    void show(int width, int height = 720) {
        screen->resize(width, height);
        screen->show();
        QCoreApplication::processEvents();
    }
    KeyboardButton* key(const QString& label) {
        for (KeyboardButton* k : screen->panel()->keys())
            if (k->spec().label == label) return k;
        return nullptr;
    }
    std::unique_ptr<ZerikoScreen> screen;
};

}  // namespace

TEST_F(ScreenFixture, LayoutSwitchesAt700OnEveryResize) {
    show(699);
    EXPECT_EQ(screen->layoutKind(), LayoutKind::Compact);
    EXPECT_TRUE(screen->deviceKeyboardButton()->isVisible());
    EXPECT_TRUE(screen->actionButtons()[0]->isVisible());
    EXPECT_EQ(key(u"نسخ"_s), nullptr) << "copy is an action button in the compact layout";
    screen->resize(700, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->layoutKind(), LayoutKind::Wide);
    EXPECT_FALSE(screen->deviceKeyboardButton()->isVisible());
    EXPECT_FALSE(screen->actionButtons()[0]->isVisible());
    ASSERT_NE(key(u"نسخ"_s), nullptr);
    EXPECT_EQ(screen->textArea()->font().pixelSize(), 26);
    screen->resize(500, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->textArea()->font().pixelSize(), 23);
}

TEST_F(ScreenFixture, CompactKeysFillThePanel) {
    show(480);
    KeyboardPanel* panel = screen->panel();
    const int inner = panel->width() - 2 * 6;
    int digitsRight = 0, digitsLeft = 1 << 20, digitWidths = 0;
    for (KeyboardButton* k : panel->keys()) {
        if (k->spec().color == kDigitKeyColor) {
            digitsLeft = std::min(digitsLeft, k->geometry().left());
            digitsRight = std::max(digitsRight, k->geometry().right() + 1);
            digitWidths += k->width();
        }
    }
    EXPECT_EQ(digitsLeft, 6);
    EXPECT_EQ(digitsRight - digitsLeft, inner);
    EXPECT_NEAR(digitWidths + 36, inner, 13) << "widths are rounded to whole pixels";
    EXPECT_EQ(key(u"مسافة"_s)->width(), inner);
}

TEST_F(ScreenFixture, BusyFlagsRestyleControlsWithoutRebuildingKeys) {
    show(1000);
    const auto before = screen->panel()->keys();
    screen->state()->changeFlags([](ScreenFlags& f) { f.isRecording = true; });
    EXPECT_EQ(screen->panel()->keys(), before);
    EXPECT_EQ(key(u"⏹"_s)->spec().caption, u"إيقاف"_s);
    EXPECT_EQ(key(u"⏹"_s)->accessibleName(), u"⏹"_s);
    EXPECT_EQ(screen->statusLine()->text(), u"جَارِي التَّسْجِيل..."_s);
    // Narrowing keeps the recording; the compact button shows it.
    screen->resize(600, 720);
    QCoreApplication::processEvents();
    ActionButton* mic = screen->actionButtons()[0];
    EXPECT_EQ(mic->look().label, u"إيقاف"_s);
    EXPECT_EQ(mic->look().background, 0xFFD32F2Fu);
    EXPECT_TRUE(screen->state()->flags().isRecording);
    // The status colour fades over 200 ms.
    QTest::qWait(300);
    EXPECT_EQ(screen->statusLine()->currentBackground(), QColor(0xFFFFEBEE));
    screen->state()->changeFlags([](ScreenFlags& f) { f.isRecording = false; });
    EXPECT_NE(screen->statusLine()->currentBackground(), QColor(0xFFE8F5E9));
    QTest::qWait(300);
    EXPECT_EQ(screen->statusLine()->currentBackground(), QColor(0xFFE8F5E9));
}

TEST_F(ScreenFixture, KeyPressTypesAndMirrors) {
    RecordingSink sink;
    show(1000);
    const auto before = screen->panel()->keys();
    QTest::mouseClick(key(u"ب"_s), Qt::LeftButton);
    QTest::mouseClick(key(u"\u25CC\u064E"_s), Qt::LeftButton);
    QTest::mouseClick(key(u"مسافة"_s), Qt::LeftButton);
    QTest::mouseClick(key(u"لا"_s), Qt::LeftButton);
    QTest::mouseClick(key(u"⌫"_s), Qt::LeftButton);
    EXPECT_EQ(screen->textArea()->toPlainText(), u"بَ ل"_s);
    EXPECT_EQ(screen->state()->textValue().text, u"بَ ل"_s);
    EXPECT_EQ(screen->textArea()->textCursor().position(), 4);
    EXPECT_EQ(sink.batches.size(), 2u + 2 + 2 + 4 + 2);
    EXPECT_EQ(screen->panel()->keys(), before) << "a key press never rebuilds the panel";
    EXPECT_FALSE(screen->textArea()->hasFocus());
}

TEST_F(ScreenFixture, DirectTypingEditsOnlyTheLocalText) {
    RecordingSink sink;
    show(1000);
    screen->textArea()->setFocus();
    QTest::keyClicks(screen->textArea(), u"abc"_s);
    EXPECT_EQ(screen->state()->textValue().text, u"abc"_s);
    EXPECT_TRUE(sink.batches.empty());
    // Select "b" with the keyboard, then an on-screen key replaces it.
    QTextCursor c = screen->textArea()->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    screen->textArea()->setTextCursor(c);
    screen->state()->insertText(u"م"_s);
    EXPECT_EQ(screen->textArea()->toPlainText(), u"aمc"_s);
}

namespace {

QPoint pointAt(TextArea* area, int position) {
    QTextCursor c(area->document());
    c.setPosition(position);
    return area->cursorRect(c).center();
}

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

}  // namespace

// Selections made in the text area itself must reach the model, also those
// that leave the caret where it was.
TEST_F(ScreenFixture, ViewSelectionsReachTheModel) {
    struct Case {
        const char* name;
        std::function<void(TextArea*)> select;
        QString afterKey, afterBackspace;
    };
    const std::vector<Case> cases{
        {"select all with the caret at the end",
         [](TextArea* a) { QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier); }, u"ب"_s, u""_s},
        {"click inside a selection at the caret clears it",
         [](TextArea* a) {
             QTextCursor c = a->textCursor();
             c.setPosition(1);
             c.setPosition(3, QTextCursor::KeepAnchor);
             a->setTextCursor(c);
             const QPoint at = pointAt(a, 3);
             sendMouse(a->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
             sendMouse(a->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
         },
         u"abcبd"_s, u"abcd"_s},
        {"drag selection",
         [](TextArea* a) {
             const QPoint from = pointAt(a, 1), to = pointAt(a, 3);
             sendMouse(a->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
             sendMouse(a->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
             sendMouse(a->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
         },
         u"aبd"_s, u"ad"_s},
        {"keyboard selection",
         [](TextArea* a) {
             QTest::keyClick(a, Qt::Key_End);
             QTest::keyClick(a, Qt::Key_Home, Qt::ShiftModifier);
         },
         u"ب"_s, u""_s},
    };
    show(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        TextArea* area = screen->textArea();
        screen->state()->clearText();
        area->setFocus();
        QTest::keyClicks(area, u"abcd"_s);
        c.select(area);
        QTest::mouseClick(key(u"ب"_s), Qt::LeftButton);
        EXPECT_EQ(area->toPlainText(), c.afterKey);
        EXPECT_EQ(screen->state()->textValue().text, c.afterKey);
        QTest::mouseClick(key(u"⌫"_s), Qt::LeftButton);
        EXPECT_EQ(area->toPlainText(), c.afterBackspace);
        EXPECT_EQ(screen->state()->textValue().text, c.afterBackspace);
    }
}

TEST_F(ScreenFixture, DeviceKeyboardSwitchFocusesAfterNextFrame) {
    show(600);
    screen->activateWindow();
    QToolButton* toggle = screen->deviceKeyboardButton();
    EXPECT_EQ(toggle->toolTip(), u"Use device keyboard / استخدم لوحة الجهاز"_s);
    toggle->click();
    EXPECT_EQ(toggle->toolTip(), u"Use app keyboard / استخدم لوحة التطبيق"_s);
    EXPECT_FALSE(screen->textArea()->hasFocus()) << "focus waits for the next frame";
    QTest::qWait(20);
    EXPECT_TRUE(screen->textArea()->hasFocus());
    // Wide hides the switch but keeps the flag; narrow again shows keyboard-hide.
    screen->resize(900, 720);
    QCoreApplication::processEvents();
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_TRUE(screen->state()->flags().useDeviceKeyboard);
    screen->resize(600, 720);
    QCoreApplication::processEvents();
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_EQ(toggle->text(), QString(QChar(0xe31a)));
    toggle->click();
    EXPECT_FALSE(screen->textArea()->hasFocus());
}

TEST_F(ScreenFixture, CopyNoticeAndSignInControls) {
    show(1000);
    QTest::mouseClick(key(u"نسخ"_s), Qt::LeftButton);
    EXPECT_TRUE(screen->noticeLabel()->isVisible());
    EXPECT_EQ(screen->noticeLabel()->text(), u"There is no text to copy / لا يوجد نص للنسخ"_s);
    auto tooltips = [this] {
        QStringList out;
        for (QToolButton* b : screen->topBar()->controls()) out << b->toolTip();
        return out;
    };
    EXPECT_TRUE(tooltips().contains(u"Log in"_s));
    screen->state()->changeFlags([](ScreenFlags& f) { f.isSignedIn = true; });
    EXPECT_TRUE(tooltips().contains(u"Log ut"_s));
    EXPECT_TRUE(tooltips().contains(u"Plans / الخطط"_s));
    screen->state()->signOut();
    EXPECT_EQ(tooltips().last(), u"Log in"_s);
}
