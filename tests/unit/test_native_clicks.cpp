// Typing keys clicked from the X server's button events, ahead of Qt's own
// delivery of the same events: each click types once.

#include "../support/recording_sink.h"

#include <main/keyboard_button.h>
#include <main/keyboard_panel.h>
#include <main/native_key_clicks.h>
#include <main/zeriko_app.h>
#include <main/zeriko_screen.h>
#include <main/zeriko_screen_state.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zeriko;
using namespace zeriko::testing;

namespace {

constexpr int kOpcode = 131;
constexpr quint16 kMasterPointer = 2, kMouse = 6;

struct NativeClicks : ::testing::Test {
    static void SetUpTestSuite() { ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS")); }
    void SetUp() override {
        screen = std::make_unique<ZerikoScreen>(false, qEnvironmentVariable("NUQTARA_ASSETS"),
                                                [](std::function<void()> f) { QTimer::singleShot(0, f); });
        screen->resize(1000, 720);
        screen->show();
        QCoreApplication::processEvents();
        clicks = std::make_unique<NativeKeyClicks>(screen.get(), kOpcode);
    }
    KeyboardButton* key(const QString& label) const {
        for (KeyboardButton* k : screen->panel()->keys())
            if (k->spec().label == label) return k;
        return nullptr;
    }
    // One button event as the X server sends it, at the centre of `on`.
    void x(int type, QWidget* on, quint32 time, quint16 device = kMasterPointer, int extension = kOpcode,
           quint32 modifiers = 0) {
        const QPoint at = on->mapTo(screen.get(), on->rect().center()) * screen->devicePixelRatioF();
        xcb_input_button_press_event_t event{};
        event.response_type = XCB_GE_GENERIC;
        event.extension = quint8(extension);
        event.event_type = quint16(type);
        event.deviceid = device;
        event.sourceid = kMouse;
        event.detail = 1;
        event.event = xcb_window_t(screen->winId());
        event.event_x = at.x() << 16;
        event.event_y = at.y() << 16;
        event.time = time;
        event.mods.effective = modifiers;
        clicks->nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    }
    // The same click as Qt delivers it afterwards.
    static void qt(QWidget* on, quint64 time) {
        const QPointF at = QRectF(on->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, on->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            event.setTimestamp(time);
            QApplication::sendEvent(on, &event);
        }
    }
    std::unique_ptr<ZerikoScreen> screen;
    std::unique_ptr<NativeKeyClicks> clicks;
};

}  // namespace

TEST_F(NativeClicks, AClickTypesOnceWhenTheServerSaysSoAndNotAgainWhenQtDeliversIt) {
    RecordingSink sink;
    KeyboardButton* beh = key(u"ب"_s);
    x(XCB_INPUT_BUTTON_PRESS, beh, 100);
    EXPECT_TRUE(sink.batches.empty()) << "a press alone does nothing";
    x(XCB_INPUT_BUTTON_RELEASE, beh, 180);
    EXPECT_EQ(screen->state()->textValue().text, u"ب"_s);
    const size_t typed = sink.batches.size();
    EXPECT_GT(typed, 0u);
    qt(beh, 180);
    EXPECT_EQ(screen->state()->textValue().text, u"ب"_s);
    EXPECT_EQ(sink.batches.size(), typed);
    EXPECT_FALSE(beh->isDown());

    // A click Qt delivers by itself (another time) still types.
    qt(beh, 400);
    EXPECT_EQ(screen->state()->textValue().text, u"بب"_s);
    // The physical device's copy comes first and counts; the master
    // pointer's copy of the same click, and Qt's delivery, do not.
    x(XCB_INPUT_BUTTON_PRESS, beh, 420, kMouse);
    x(XCB_INPUT_BUTTON_RELEASE, beh, 430, kMouse);
    EXPECT_EQ(screen->state()->textValue().text, u"ببب"_s);
    x(XCB_INPUT_BUTTON_PRESS, beh, 420);
    x(XCB_INPUT_BUTTON_RELEASE, beh, 430);
    qt(beh, 430);
    EXPECT_EQ(screen->state()->textValue().text, u"ببب"_s);
    // Backspace goes the fast way too.
    x(XCB_INPUT_BUTTON_PRESS, key(u"⌫"_s), 500);
    x(XCB_INPUT_BUTTON_RELEASE, key(u"⌫"_s), 560);
    EXPECT_EQ(screen->state()->textValue().text, u"بب"_s);
}

TEST_F(NativeClicks, EventsThatAreNoClickOnOneTypingKeyAreLeftToQt) {
    RecordingSink sink;
    KeyboardButton* beh = key(u"ب"_s);
    KeyboardButton* seen = key(u"س"_s);
    int clicked = 0;
    for (KeyboardButton* k : screen->panel()->keys())
        QObject::connect(k, &QAbstractButton::clicked, [&clicked] { ++clicked; });
    struct Case {
        const char* name;
        std::function<void()> events;
    };
    const std::vector<Case> cases{
        {"pressed on one key, released on another",
         [&] {
             x(XCB_INPUT_BUTTON_PRESS, beh, 10);
             x(XCB_INPUT_BUTTON_RELEASE, seen, 20);
         }},
        {"Alt held: the window manager's move",
         [&] {
             x(XCB_INPUT_BUTTON_PRESS, beh, 30, kMouse, kOpcode, XCB_MOD_MASK_1);
             x(XCB_INPUT_BUTTON_RELEASE, beh, 40, kMouse, kOpcode, XCB_MOD_MASK_1);
         }},
        {"another extension's events",
         [&] {
             x(XCB_INPUT_BUTTON_PRESS, beh, 50, kMasterPointer, kOpcode + 1);
             x(XCB_INPUT_BUTTON_RELEASE, beh, 60, kMasterPointer, kOpcode + 1);
         }},
        {"a release without a press", [&] { x(XCB_INPUT_BUTTON_RELEASE, beh, 70); }},
        {"a service key (diacritize)",
         [&] {
             x(XCB_INPUT_BUTTON_PRESS, key(u"✨"_s), 80);
             x(XCB_INPUT_BUTTON_RELEASE, key(u"✨"_s), 90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.events();
        EXPECT_EQ(clicked, 0);
        EXPECT_TRUE(sink.batches.empty());
    }
}
