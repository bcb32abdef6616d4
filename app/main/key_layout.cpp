#include "key_layout.h"

using namespace Qt::StringLiterals;

namespace zeriko {

const QStringList& digitRow() {
    static const QStringList row{
        u"\u0661"_s, u"\u0662"_s, u"\u0663"_s, u"\u0664"_s, u"\u0665"_s,  // ١ ٢ ٣ ٤ ٥
        u"\u0666"_s, u"\u0667"_s, u"\u0668"_s, u"\u0669"_s, u"\u0660"_s,  // ٦ ٧ ٨ ٩ ٠
        u"\u060C"_s, u"\u061B"_s, u"\u061F"_s,                            // ، ؛ ؟
    };
    return row;
}

const std::vector<QStringList>& letterRows() {
    static const std::vector<QStringList> rows{
        // ض ص ث ق ف غ ع ه خ ح ج د ذ
        {u"\u0636"_s, u"\u0635"_s, u"\u062B"_s, u"\u0642"_s, u"\u0641"_s, u"\u063A"_s, u"\u0639"_s,
         u"\u0647"_s, u"\u062E"_s, u"\u062D"_s, u"\u062C"_s, u"\u062F"_s, u"\u0630"_s},
        // ش س ي ب ل ا ت ن م ك ط
        {u"\u0634"_s, u"\u0633"_s, u"\u064A"_s, u"\u0628"_s, u"\u0644"_s, u"\u0627"_s, u"\u062A"_s,
         u"\u0646"_s, u"\u0645"_s, u"\u0643"_s, u"\u0637"_s},
        // ئ ء ؤ ر ى ة و ز ظ
        {u"\u0626"_s, u"\u0621"_s, u"\u0624"_s, u"\u0631"_s, u"\u0649"_s, u"\u0629"_s, u"\u0648"_s,
         u"\u0632"_s, u"\u0638"_s},
        // أ إ آ لأ لا
        {u"\u0623"_s, u"\u0625"_s, u"\u0622"_s, u"\u0644\u0623"_s, u"\u0644\u0627"_s},
    };
    return rows;
}

const std::vector<KeyInfo>& diacriticKeys() {
    static const std::vector<KeyInfo> keys{
        {u"\u064E"_s, u"فتحة"_s, u"\u25CC\u064E"_s},  // fatha
        {u"\u064F"_s, u"ضمة"_s, u"\u25CC\u064F"_s},   // damma
        {u"\u0650"_s, u"كسرة"_s, u"\u25CC\u0650"_s},  // kasra
        {u"\u0652"_s, u"سكون"_s, u"\u25CC\u0652"_s},  // sukun
        {u"\u0651"_s, u"شدة"_s, u"\u25CC\u0651"_s},   // shadda
    };
    return keys;
}

QString typedCharacters() {
    QString out;
    auto add = [&out](const QString& text) {
        for (const uint cp : text.toUcs4()) {
            const QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            if (!out.contains(c)) out += c;
        }
    };
    const auto& rows = letterRows();
    for (std::size_t i = 0; i < rows.size() && i < 2; ++i) add(rows[i].join(QString()));
    for (const KeyInfo& k : diacriticKeys()) add(k.mark);
    for (std::size_t i = 2; i < rows.size(); ++i) add(rows[i].join(QString()));
    add(digitRow().join(QString()));
    return out;
}

double keyHeight(bool compact, bool hasCaption) {
    if (compact) return hasCaption ? 46 : 40;
    return hasCaption ? 49 : 43;
}

int labelPixelSize(const QString& label, bool compact) {
    const auto codePoints = label.toUcs4().size();
    if (codePoints < 4) return compact ? 20 : 22;
    return compact ? 13 : 15;
}

namespace {

// The fixed function keys; the three service keys take their look from the
// screen's flags instead.
struct FixedKey {
    KeyAction action;
    const char16_t* label;
    const char16_t* caption;
    const char16_t* text;
    QRgb color;
};
constexpr FixedKey kFixedKeys[] = {
    {KeyAction::Backspace, u"⌫", u"حذف", u"", 0xFFFFC7B9},
    {KeyAction::Enter, u"Enter", u"إدخال", u"", 0xFFBDDCF4},
    {KeyAction::Insert, u"مسافة", u"", u" ", 0xFFFFFFFF},  // the space key
    {KeyAction::Clear, u"مسح", u"الكل", u"", 0xFFFFB8B8},
    {KeyAction::Copy, u"نسخ", u"Copy", u"", 0xFFCFE8FF},
};

}  // namespace

KeyboardButtonSpec functionKey(KeyAction action, bool compact, const ScreenFlags& flags) {
    KeyboardButtonSpec k;
    k.action = action;
    k.compact = compact;
    for (const FixedKey& fixed : kFixedKeys) {
        if (fixed.action != action) continue;
        k.label = QString::fromUtf16(fixed.label);
        if (*fixed.caption) k.caption = QString::fromUtf16(fixed.caption);
        k.text = QString::fromUtf16(fixed.text);
        k.color = fixed.color;
        return k;
    }
    KeyLook look{};
    if (action == KeyAction::Listen) look = listenKeyLook(flags);
    if (action == KeyAction::Diacritize) look = diacritizeKeyLook(flags);
    if (action == KeyAction::Microphone) look = microphoneKeyLook(flags);
    k.label = look.label;
    k.caption = look.caption;
    k.color = look.background;
    return k;
}

std::vector<KeyboardButtonSpec> buildKeyRow(const QStringList& keys, std::optional<QRgb> color,
                                            bool compact) {
    std::vector<KeyboardButtonSpec> row;
    row.reserve(keys.size());
    for (const QString& k : keys) {
        KeyboardButtonSpec spec;
        spec.label = k;
        spec.action = KeyAction::Insert;
        spec.text = k;
        spec.color = color;
        spec.width = compact ? 36 : 56;
        spec.compact = compact;
        row.push_back(std::move(spec));
    }
    return row;
}

namespace {

// Lays keys out left to right, wrapping, each line centred; returns the new y.
double placeWrapped(PanelLayout& out, std::vector<KeyboardButtonSpec> keys, double width, double y,
                    double gap) {
    size_t i = 0;
    while (i < keys.size()) {
        size_t end = i;
        double lineWidth = 0;
        while (end < keys.size()) {
            const double next = lineWidth + (end > i ? gap : 0) + keys[end].width;
            if (end > i && next > width + 1e-9) break;
            lineWidth = next;
            ++end;
        }
        double x = (width - lineWidth) / 2;
        double lineHeight = 0;
        for (size_t k = i; k < end; ++k) {
            const double h = keyHeight(keys[k].compact, keys[k].caption.has_value());
            const double kw = keys[k].width;
            out.keys.push_back({std::move(keys[k]), QRectF(x, y, kw, h)});
            x += kw + gap;
            lineHeight = std::max(lineHeight, h);
        }
        y += lineHeight;
        i = end;
        if (i < keys.size()) y += gap;
    }
    return y;
}

// Keys of equal share filling the line exactly.
double placeFilling(PanelLayout& out, std::vector<KeyboardButtonSpec> keys, double width, double y,
                    double gap) {
    const double n = double(keys.size());
    const double keyWidth = (width - gap * (n - 1)) / n;
    double lineHeight = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
        keys[k].width = keyWidth;
        const double h = keyHeight(keys[k].compact, keys[k].caption.has_value());
        out.keys.push_back({std::move(keys[k]), QRectF(k * (keyWidth + gap), y, keyWidth, h)});
        lineHeight = std::max(lineHeight, h);
    }
    return y + lineHeight;
}

double divider(PanelLayout& out, double y, double height) {
    out.dividers.push_back({y, height});
    return y + height;
}

std::vector<KeyboardButtonSpec> diacriticSpecs(bool compact, double width) {
    std::vector<KeyboardButtonSpec> keys;
    for (const KeyInfo& info : diacriticKeys()) {
        KeyboardButtonSpec k;
        k.label = info.label;
        k.caption = info.name;
        k.action = KeyAction::Insert;
        k.text = info.mark;
        k.color = kDiacriticKeyColor;
        k.width = width;
        k.compact = compact;
        keys.push_back(std::move(k));
    }
    return keys;
}

constexpr double kRowBottomSpace = 4;

}  // namespace

PanelLayout layoutPanel(LayoutKind kind, double w, const ScreenFlags& flags) {
    PanelLayout out;
    double y = 0;
    if (kind == LayoutKind::Wide) {
        y = placeWrapped(out, buildKeyRow(digitRow(), kDigitKeyColor, false), w, y, 5) + kRowBottomSpace;
        y = divider(out, y, 18);
        for (const QStringList& row : letterRows())
            y = placeWrapped(out, buildKeyRow(row, std::nullopt, false), w, y, 5) + kRowBottomSpace;
        y = divider(out, y, 10);
        y = placeWrapped(out, diacriticSpecs(false, 74), w, y, 8);
        y += 12;
        std::vector<KeyboardButtonSpec> functions;
        const std::pair<KeyAction, double> order[] = {
            {KeyAction::Backspace, 85},   {KeyAction::Enter, 100},     {KeyAction::Insert, 280},
            {KeyAction::Clear, 85},       {KeyAction::Copy, 85},       {KeyAction::Listen, 85},
            {KeyAction::Diacritize, 100}, {KeyAction::Microphone, 85},
        };
        for (const auto& [action, width] : order) {
            functions.push_back(functionKey(action, false, flags));
            functions.back().width = width;
        }
        y = placeWrapped(out, std::move(functions), w, y, 8);
    } else {
        auto digits = buildKeyRow(digitRow(), kDigitKeyColor, true);
        y = placeFilling(out, std::move(digits), w, y, 3);
        y = divider(out, y, 10);
        QStringList letters;
        for (const QStringList& row : letterRows()) letters += row;
        y = placeWrapped(out, buildKeyRow(letters, std::nullopt, true), w, y, 4) + kRowBottomSpace;
        y = divider(out, y, 6);
        y = placeFilling(out, diacriticSpecs(true, 0), w, y, 4);
        y += 7;
        y = placeFilling(out, {functionKey(KeyAction::Insert, true, flags)}, w, y, 0);
        y += 6;
        y = placeFilling(
            out,
            {functionKey(KeyAction::Backspace, true, flags), functionKey(KeyAction::Enter, true, flags),
             functionKey(KeyAction::Clear, true, flags)},
            w, y, 6);
    }
    out.height = y;
    return out;
}

}  // namespace zeriko
