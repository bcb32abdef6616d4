#include "text_model.h"

#include <algorithm>

namespace zeriko {
namespace {

EditResult replace(const TextValue& v, int start, int end, const QString& text) {
    EditResult r;
    r.value = TextValue::caretAt(QString(v.text).replace(start, end - start, text), start + int(text.size()));
    r.changed = true;
    r.change = {start, end - start, text};
    return r;
}

}  // namespace

EditResult insertAtSelection(const TextValue& v, const QString& text) {
    const int length = int(v.text.size());
    int start = v.selectionStart < 0 ? length : std::min(v.selectionStart, length);
    int end = v.selectionEnd < 0 ? length : std::min(v.selectionEnd, length);
    if (end < start) std::swap(start, end);
    return replace(v, start, end, text);
}

EditResult deleteBackward(const TextValue& v) {
    const int length = int(v.text.size());
    if (length == 0) return {v, false, {}};
    if (v.selectionStart < 0 || v.selectionStart == v.selectionEnd) {
        const int caret = v.selectionStart < 0 ? length : std::min(v.selectionStart, length);
        if (caret == 0) return {v, false, {}};
        // A character outside the BMP goes as one unit, as it does in the
        // other application; a combining mark is a character of its own.
        const bool pair =
            caret >= 2 && v.text.at(caret - 1).isLowSurrogate() && v.text.at(caret - 2).isHighSurrogate();
        return replace(v, caret - (pair ? 2 : 1), caret, QString());
    }
    const int start = std::min(v.selectionStart, v.selectionEnd);
    const int end = std::min(std::max(v.selectionStart, v.selectionEnd), length);
    return replace(v, start, end, QString());
}

namespace {

bool isScriptWhiteSpace(QChar c) {
    switch (c.unicode()) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0xA0:
        case 0x2028:
        case 0x2029:
        case 0xFEFF:
            return true;
    }
    return c.category() == QChar::Separator_Space;
}

}  // namespace

QString transcriptInsertion(const TextValue& v, const QString& transcript) {
    const int length = int(v.text.size());
    const int at =
        v.selectionStart < 0 ? length : std::clamp(std::min(v.selectionStart, v.selectionEnd), 0, length);
    const bool leadingSpace = at > 0 && !isScriptWhiteSpace(v.text.at(at - 1));
    return (leadingSpace ? QStringLiteral(" ") : QString()) + transcript.trimmed() + QStringLiteral(" ");
}

EditResult clearAll(const TextValue& v) {
    EditResult r;
    r.value = TextValue::caretAt(QString(), 0);
    r.changed = !v.text.isEmpty() || !(v == r.value);
    r.change = {0, int(v.text.size()), QString()};
    return r;
}

}  // namespace zeriko
