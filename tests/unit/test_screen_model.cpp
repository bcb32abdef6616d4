// The screen's tables: layout choice, looks, status line, blocking, key geometry.

#include <main/key_layout.h>
#include <main/screen_model.h>

#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::StringLiterals;
using namespace zeriko;

TEST(ScreenModel, LayoutSwitchesAt700) {
    EXPECT_EQ(layoutFor(699.9), LayoutKind::Compact);
    EXPECT_EQ(layoutFor(700), LayoutKind::Wide);
    EXPECT_EQ(layoutFor(320), LayoutKind::Compact);
}

TEST(ScreenModel, StatusLineFirstMatchWins) {
    struct Case {
        ScreenFlags flags;
        QString text;
        QRgb background;
    };
    ScreenFlags preparing, stopping, recording, transcribing, speaking, everything;
    preparing.isPreparingRecording = true;
    stopping.isStoppingRecording = true;
    recording.isRecording = true;
    transcribing.isTranscribing = true;
    speaking.isSpeaking = speaking.isProcessing = true;
    everything.isPreparingRecording = everything.isStoppingRecording = everything.isRecording =
        everything.isTranscribing = true;
    const Case cases[] = {
        {preparing, u"تَجَهَّزْ لِلتَّحَدُّث..."_s, 0xFFFFF8E1},  {stopping, u"اِنْتَظِرْ... إِنْهَاءُ التَّسْجِيل"_s, 0xFFFFF8E1},
        {recording, u"جَارِي التَّسْجِيل..."_s, 0xFFFFEBEE}, {transcribing, u"جَارِي تَحْوِيلِ الصَّوْت..."_s, 0xFFFFF8E1},
        {speaking, u"جَاهِزٌ لِلْكِتَابَة"_s, 0xFFE8F5E9},     {everything, u"تَجَهَّزْ لِلتَّحَدُّث..."_s, 0xFFFFF8E1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(statusLook(c.flags).text, c.text);
        EXPECT_EQ(statusLook(c.flags).background, c.background);
    }
}

TEST(ScreenModel, MicrophoneLooksInBothLayouts) {
    ScreenFlags f;
    EXPECT_EQ(microphoneButtonLook(f).label, u"صوت / Mic"_s);
    EXPECT_EQ(microphoneKeyLook(f).caption, u"صوت"_s);
    f.isTranscribing = true;
    EXPECT_EQ(microphoneButtonLook(f).label, u"انتظر"_s);
    EXPECT_EQ(microphoneKeyLook(f).label, u"🎤"_s);
    f.isRecording = true;
    EXPECT_EQ(microphoneButtonLook(f).label, u"إيقاف"_s);
    EXPECT_EQ(microphoneButtonLook(f).background, 0xFFD32F2Fu);
    EXPECT_EQ(microphoneKeyLook(f).background, 0xFFE57373u);
    f.isStoppingRecording = true;
    EXPECT_EQ(microphoneKeyLook(f).label, u"…"_s);
    EXPECT_EQ(microphoneKeyLook(f).caption, u"انتظر"_s);
}

TEST(ScreenModel, BusyFlagsBlockTheLongOperations) {
    ScreenFlags idle;
    for (auto op : {LongOperation::ProcessText, LongOperation::SpeakText, LongOperation::ToggleRecording})
        EXPECT_FALSE(isBlocked(op, idle));
    ScreenFlags recording;
    recording.isRecording = true;
    EXPECT_TRUE(isBlocked(LongOperation::ProcessText, recording));
    EXPECT_TRUE(isBlocked(LongOperation::SpeakText, recording));
    EXPECT_FALSE(isBlocked(LongOperation::ToggleRecording, recording)) << "a press stops it";
    ScreenFlags speaking;
    speaking.isSpeaking = true;
    EXPECT_TRUE(isBlocked(LongOperation::ToggleRecording, speaking));
    EXPECT_TRUE(isBlocked(LongOperation::ProcessText, speaking));
}

TEST(ScreenModel, TopBarDependsOnSignIn) {
    auto tooltips = [](bool signedIn) {
        QStringList out;
        for (const auto& item : topBarItems(signedIn)) out << item.tooltip;
        return out;
    };
    EXPECT_EQ(tooltips(false),
              (QStringList{u"About / حول التطبيق"_s, u"Voice dialect / اللهجة الصوتية"_s, u"Log in"_s}));
    EXPECT_EQ(tooltips(true), (QStringList{u"About / حول التطبيق"_s, u"Voice dialect / اللهجة الصوتية"_s,
                                           u"Plans / الخطط"_s, u"Log ut"_s}));
}

TEST(KeyLayout, LabelSizeCountsCodePoints) {
    struct Case {
        QString label;
        int wide, compact;
    };
    const Case cases[] = {
        {u"مسح"_s, 22, 20},
        {u"⌫"_s, 22, 20},
        {u"لأ"_s, 22, 20},
        {QString::fromUcs4(U"\U0001F50A"), 22, 20},  // one code point, two UTF-16 units
        {u"Enter"_s, 15, 13},
        {u"مسافة"_s, 15, 13},
        {u"\u25CC\u064E"_s, 22, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelPixelSize(c.label, false), c.wide) << c.label.toStdString();
        EXPECT_EQ(labelPixelSize(c.label, true), c.compact) << c.label.toStdString();
    }
}

TEST(KeyLayout, TablesInsertWhatTheySay) {
    EXPECT_EQ(digitRow().size(), 13);
    std::vector<qsizetype> sizes;
    for (const auto& row : letterRows()) sizes.push_back(row.size());
    EXPECT_EQ(sizes, (std::vector<qsizetype>{13, 11, 9, 5}));
    EXPECT_EQ(letterRows()[3][3], u"\u0644\u0623"_s);
    for (const KeyInfo& k : diacriticKeys()) {
        EXPECT_EQ(k.mark.size(), 1);
        EXPECT_EQ(k.label, QChar(0x25CC) + k.mark);
    }
}

namespace {

std::vector<PlacedKey> lineAt(const PanelLayout& layout, double y) {
    std::vector<PlacedKey> line;
    for (const auto& k : layout.keys)
        if (qFuzzyCompare(k.rect.top() + 1, y + 1)) line.push_back(k);
    return line;
}

}  // namespace

TEST(KeyLayout, CompactLinesFillTheWidthExactly) {
    for (double w : {300.0, 481.5, 687.0}) {
        SCOPED_TRACE(w);
        const PanelLayout layout = layoutPanel(LayoutKind::Compact, w, {});
        const auto& digits = lineAt(layout, 0);
        ASSERT_EQ(digits.size(), 13u);
        EXPECT_NEAR(digits.front().rect.left(), 0, 1e-9);
        EXPECT_NEAR(digits.back().rect.right(), w, 1e-9);
        EXPECT_NEAR(digits[0].rect.width() * 13 + 36, w, 1e-9);
        // The last three lines: diacritics (5), space (1), backspace/Enter/clear (3).
        std::vector<double> tops;
        for (const auto& k : layout.keys)
            if (tops.empty() || tops.back() != k.rect.top()) tops.push_back(k.rect.top());
        const auto diacritics = lineAt(layout, tops[tops.size() - 3]);
        const auto space = lineAt(layout, tops[tops.size() - 2]);
        const auto functions = lineAt(layout, tops.back());
        ASSERT_EQ(diacritics.size(), 5u);
        ASSERT_EQ(space.size(), 1u);
        ASSERT_EQ(functions.size(), 3u);
        EXPECT_NEAR(diacritics[0].rect.width() * 5 + 16, w, 1e-9);
        EXPECT_NEAR(space[0].rect.width(), w, 1e-9);
        EXPECT_NEAR(functions[0].rect.width() * 3 + 12, w, 1e-9);
        EXPECT_EQ(functions[0].spec.label, u"⌫"_s) << "table order, left to right";
        EXPECT_EQ(functions[2].spec.label, u"مسح"_s);
        EXPECT_EQ(diacritics[0].rect.height(), 46);
        EXPECT_EQ(digits[0].rect.height(), 40);
    }
}

TEST(KeyLayout, WideRowsWrapCentred) {
    // 13 keys of 56 with gaps of 5 need 788.
    const PanelLayout fits = layoutPanel(LayoutKind::Wide, 788, {});
    EXPECT_EQ(lineAt(fits, 0).size(), 13u);
    EXPECT_NEAR(lineAt(fits, 0).front().rect.left(), 0, 1e-9);
    const PanelLayout wraps = layoutPanel(LayoutKind::Wide, 787, {});
    const auto first = lineAt(wraps, 0);
    ASSERT_EQ(first.size(), 12u);
    const auto second = lineAt(wraps, 43 + 5);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0].rect.center().x(), 787 / 2.0, 1e-9);
    const PanelLayout wide = layoutPanel(LayoutKind::Wide, 1000, {});
    QStringList functionLabels;
    for (const auto& k : wide.keys)
        if (k.spec.action != KeyAction::Insert || k.spec.label == u"مسافة"_s) functionLabels << k.spec.label;
    EXPECT_EQ(functionLabels,
              (QStringList{u"⌫"_s, u"Enter"_s, u"مسافة"_s, u"مسح"_s, u"نسخ"_s, u"🔊"_s, u"✨"_s, u"🎤"_s}));
}
