#include "screen_model.h"

#include "icons.h"

namespace zeriko {

LayoutMetrics metricsFor(LayoutKind kind) {
    if (kind == LayoutKind::Compact) return {30, 6, false, 8, 23, 21, 2, 3, true, true, 16, 8};
    return {38, 10, true, 14, 26, 24, 1, 2, false, false, 19, 12};
}

std::vector<TopBarItem> topBarItems(bool isSignedIn) {
    std::vector<TopBarItem> items{
        {TopBarControl::About, icons::kInfoOutline, QStringLiteral("About / حول التطبيق")},
        {TopBarControl::DialectMenu, icons::kRecordVoiceOver,
         QStringLiteral("Voice dialect / اللهجة الصوتية")},
    };
    if (isSignedIn) {
        items.push_back(
            {TopBarControl::PlansMenu, icons::kWorkspacePremium, QStringLiteral("Plans / الخطط")});
        items.push_back({TopBarControl::LogOut, icons::kLogout, QStringLiteral("Log ut")});
    } else {
        items.push_back({TopBarControl::LogIn, icons::kLogin, QStringLiteral("Log in")});
    }
    return items;
}

const std::vector<PlansEntry>& plansMenuEntries() {
    static const std::vector<PlansEntry> table{
        {QStringLiteral("status"), QStringLiteral("Account status / حالة الحساب")},
        {QStringLiteral("portal"), QStringLiteral("Manage subscription / إدارة الاشتراك")},
        {QString(), QString()},
        {QStringLiteral("plus"), QStringLiteral("Plus – 5 hours / بلس – ٥ ساعات")},
        {QStringLiteral("pro"), QStringLiteral("Pro – 20 hours / برو – ٢٠ ساعة")},
        {QString(), QString()},
        {QStringLiteral("extra5"), QStringLiteral("+5 extra hours / ٥ ساعات إضافية")},
        {QStringLiteral("extra10"), QStringLiteral("+10 extra hours / ١٠ ساعات إضافية")},
        {QString(), QString()},
        {QStringLiteral("text25k"), QStringLiteral("+25,000 reading characters / ٢٥٬٠٠٠ حرف قراءة")},
        {QStringLiteral("text50k"), QStringLiteral("+50,000 reading characters / ٥٠٬٠٠٠ حرف قراءة")},
        {QStringLiteral("text100k"), QStringLiteral("+100,000 reading characters / ١٠٠٬٠٠٠ حرف قراءة")},
    };
    return table;
}

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDarkText = 0xFF172B27;
}  // namespace

ButtonLook microphoneButtonLook(const ScreenFlags& f) {
    if (f.isPreparingRecording) return {icons::kHourglass, QStringLiteral("استعد"), 0xFFFFA000, kWhite};
    if (f.isStoppingRecording) return {icons::kHourglass, QStringLiteral("انتظر"), 0xFFFFA000, kWhite};
    if (f.isRecording) return {icons::kStop, QStringLiteral("إيقاف"), 0xFFD32F2F, kWhite};
    if (f.isTranscribing) return {icons::kMic, QStringLiteral("انتظر"), kTopBarColor, kWhite};
    return {icons::kMic, QStringLiteral("صوت / Mic"), kTopBarColor, kWhite};
}

ButtonLook copyButtonLook() {
    return {icons::kCopy, QStringLiteral("نسخ / Copy"), 0xFFCFE8FF, kDarkText};
}

ButtonLook listenButtonLook(const ScreenFlags& f) {
    if (f.isSpeaking) return {icons::kHourglass, QStringLiteral("انتظر"), 0xFF64B5F6, kDarkText};
    return {icons::kVolumeUp, QStringLiteral("استماع / Listen"), 0xFFC8DCFF, kDarkText};
}

ButtonLook diacritizeButtonLook(const ScreenFlags& f) {
    if (f.isProcessing) return {icons::kHourglass, QStringLiteral("انتظر"), 0xFFBA68C8, kDarkText};
    return {icons::kAutoAwesome, QStringLiteral("تشكيل النص"), 0xFFE0C8FF, kDarkText};
}

KeyLook listenKeyLook(const ScreenFlags& f) {
    if (f.isSpeaking) return {QStringLiteral("…"), QStringLiteral("انتظر"), 0xFF90CAF9};
    return {QStringLiteral("🔊"), QStringLiteral("استماع"), 0xFFC8DCFF};
}

KeyLook diacritizeKeyLook(const ScreenFlags& f) {
    if (f.isProcessing) return {QStringLiteral("…"), QStringLiteral("انتظر"), 0xFFCE93D8};
    return {QStringLiteral("✨"), QStringLiteral("تشكيل النص"), 0xFFE0C8FF};
}

KeyLook microphoneKeyLook(const ScreenFlags& f) {
    if (f.isPreparingRecording) return {QStringLiteral("…"), QStringLiteral("استعد"), 0xFFFFD54F};
    if (f.isStoppingRecording) return {QStringLiteral("…"), QStringLiteral("انتظر"), 0xFFFFD54F};
    if (f.isRecording) return {QStringLiteral("⏹"), QStringLiteral("إيقاف"), 0xFFE57373};
    if (f.isTranscribing) return {QStringLiteral("🎤"), QStringLiteral("انتظر"), 0xFFBDE5D4};
    return {QStringLiteral("🎤"), QStringLiteral("صوت"), 0xFFBDE5D4};
}

DeviceKeyboardLook deviceKeyboardLook(bool useDeviceKeyboard) {
    if (useDeviceKeyboard)
        return {icons::kKeyboardHide, QStringLiteral("Use app keyboard / استخدم لوحة التطبيق")};
    return {icons::kKeyboardOutline, QStringLiteral("Use device keyboard / استخدم لوحة الجهاز")};
}

StatusLook statusLook(const ScreenFlags& f) {
    if (f.isPreparingRecording)
        return {icons::kHourglass, 0xFFFF9800, 0xFFFFF8E1, QStringLiteral("تَجَهَّزْ لِلتَّحَدُّث...")};
    if (f.isStoppingRecording)
        return {icons::kTimer, 0xFFFF9800, 0xFFFFF8E1, QStringLiteral("اِنْتَظِرْ... إِنْهَاءُ التَّسْجِيل")};
    if (f.isRecording) return {icons::kMic, 0xFFF44336, 0xFFFFEBEE, QStringLiteral("جَارِي التَّسْجِيل...")};
    if (f.isTranscribing)
        return {icons::kHourglass, 0xFFFF9800, 0xFFFFF8E1, QStringLiteral("جَارِي تَحْوِيلِ الصَّوْت...")};
    return {icons::kCheckCircleOutline, 0xFF4CAF50, 0xFFE8F5E9, QStringLiteral("جَاهِزٌ لِلْكِتَابَة")};
}

bool isBlocked(LongOperation op, const ScreenFlags& f) {
    const bool phases = f.isPreparingRecording || f.isStoppingRecording;
    switch (op) {
        case LongOperation::ProcessText:
        case LongOperation::SpeakText:
            return f.isProcessing || f.isSpeaking || f.isTranscribing || f.isRecording || phases;
        case LongOperation::ToggleRecording:
            // While only recording, a press stops it.
            return f.isTranscribing || f.isSpeaking || f.isProcessing || phases;
    }
    return false;
}

}  // namespace zeriko
