#pragma once
// The on-screen key tables and where each key goes in the two layouts.

#include "screen_model.h"

#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zeriko {

struct KeyInfo {
    QString mark;
    QString name;
    QString label;
};

const QStringList& digitRow();
const std::vector<QStringList>& letterRows();
const std::vector<KeyInfo>& diacriticKeys();
// Every character the keys type, each once: letters of the first two rows,
// the marks, the other letters, then digits and punctuation.
QString typedCharacters();

inline constexpr QRgb kDefaultKeyColor = 0xFFF8FAF9;
inline constexpr QRgb kDigitKeyColor = 0xFFCBD8E6;
inline constexpr QRgb kDiacriticKeyColor = 0xFFFFE0A8;
inline constexpr QRgb kKeyTextColor = 0xFF172B27;
inline constexpr QRgb kKeyOutlineColor = 0xFFC3CDCB;
inline constexpr QRgb kKeyShadowColor = 0x61000000;
inline constexpr QRgb kPanelColor = 0xFFDCE4E3;

// What pressing a key does.
enum class KeyAction {
    Insert,  // insertText(text)
    Backspace,
    Enter,
    Clear,
    Copy,
    Listen,
    Diacritize,
    Microphone,
};

// One on-screen key: the data behind a KeyboardButton.
struct KeyboardButtonSpec {
    QString label;
    std::optional<QString> caption;
    KeyAction action = KeyAction::Insert;
    QString text;  // for Insert
    std::optional<QRgb> color;
    double width = 0;
    bool compact = false;

    QRgb background() const { return color.value_or(kDefaultKeyColor); }
};

// Heights: compact 40 / 46 with caption, wide 43 / 49 with caption.
double keyHeight(bool compact, bool hasCaption);
// Label size by its length in code points: < 4 is large.
int labelPixelSize(const QString& label, bool compact);
inline constexpr int kCaptionPixelSize = 12;

// The state-dependent keys take their look from the flags.
KeyboardButtonSpec functionKey(KeyAction action, bool compact, const ScreenFlags& flags);

// The character keys of one row, as buildKeyRow makes them.
std::vector<KeyboardButtonSpec> buildKeyRow(const QStringList& keys, std::optional<QRgb> color, bool compact);

struct PlacedKey {
    KeyboardButtonSpec spec;
    QRectF rect;  // inside the panel's content area
};

// Dividers are horizontal lines at y with the given extent.
struct PlacedDivider {
    double y;
    double height;
};

struct PanelLayout {
    std::vector<PlacedKey> keys;
    std::vector<PlacedDivider> dividers;
    double height = 0;
};

// Places every key for the panel's inner width (the panel's padding is not included).
PanelLayout layoutPanel(LayoutKind kind, double innerWidth, const ScreenFlags& flags);

inline constexpr double panelPadding(LayoutKind kind) {
    return kind == LayoutKind::Compact ? 6 : 8;
}

}  // namespace zeriko
