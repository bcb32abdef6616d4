#pragma once
// What the keyboard screen shows for given state fields and window width.
// Pure functions, so the tables can be checked without widgets.

#include "../services/dialect_preferences_service.h"

#include <QRgb>
#include <QString>

#include <vector>

namespace zeriko {

struct ScreenFlags {
    bool isSignedIn = false;
    bool isRecording = false;
    bool isTranscribing = false;
    bool isSpeaking = false;
    bool isProcessing = false;
    bool isPreparingRecording = false;
    bool isStoppingRecording = false;
    bool useDeviceKeyboard = false;
    QString dialect = QStringLiteral("auto");

    bool anyBusy() const {
        return isRecording || isTranscribing || isSpeaking || isProcessing || isPreparingRecording ||
               isStoppingRecording;
    }
};

enum class LayoutKind { Compact, Wide };

inline constexpr double kWideLayoutMinWidth = 700.0;
inline LayoutKind layoutFor(double logicalWidth) {
    return logicalWidth < kWideLayoutMinWidth ? LayoutKind::Compact : LayoutKind::Wide;
}

struct LayoutMetrics {
    int logoSize;
    int logoGap;
    bool titleShown;
    int bodyMargin;
    int textSize;
    int hintSize;
    int minLines;
    int maxLines;
    bool deviceKeyboardButton;
    bool actionButtons;
    int statusTextSize;
    int gapAfterText;  // between the text area and what follows it
};
LayoutMetrics metricsFor(LayoutKind kind);

// Top bar.
enum class TopBarControl { About, DialectMenu, PlansMenu, LogOut, LogIn };
struct TopBarItem {
    TopBarControl control;
    char16_t icon;
    QString tooltip;
};
std::vector<TopBarItem> topBarItems(bool isSignedIn);

struct PlansEntry {
    QString value;  // empty for a separator
    QString text;
};
const std::vector<PlansEntry>& plansMenuEntries();

// Compact action buttons.
struct ButtonLook {
    char16_t icon;
    QString label;
    QRgb background;
    QRgb foreground;
};
ButtonLook microphoneButtonLook(const ScreenFlags& f);
ButtonLook copyButtonLook();
ButtonLook listenButtonLook(const ScreenFlags& f);
ButtonLook diacritizeButtonLook(const ScreenFlags& f);

// State-dependent function keys of the wide panel.
struct KeyLook {
    QString label;
    QString caption;
    QRgb background;
};
KeyLook listenKeyLook(const ScreenFlags& f);
KeyLook diacritizeKeyLook(const ScreenFlags& f);
KeyLook microphoneKeyLook(const ScreenFlags& f);

struct DeviceKeyboardLook {
    char16_t icon;
    QString tooltip;
};
DeviceKeyboardLook deviceKeyboardLook(bool useDeviceKeyboard);

// Status line.
struct StatusLook {
    char16_t icon;
    QRgb iconColor;
    QRgb background;
    QString text;
};
StatusLook statusLook(const ScreenFlags& f);

// Which busy flags make a long operation return at once.
enum class LongOperation { ProcessText, SpeakText, ToggleRecording };
bool isBlocked(LongOperation op, const ScreenFlags& f);

inline constexpr QRgb kTopBarColor = 0xFF16423C;
inline constexpr QRgb kBodyColor = 0xFFEEF2F1;
inline constexpr QRgb kErrorNoticeColor = 0xFFF44336;
inline constexpr QRgb kSuccessNoticeColor = 0xFF388E3C;
inline constexpr int kNoticeMs = 4000;
inline constexpr int kMaxContentWidth = 1050;

}  // namespace zeriko
