#pragma once
// The screen's text value and the pure edits behind the editing commands.
// Offsets count UTF-16 code units; -1/-1 means no selection.

#include <QString>

namespace zeriko {

struct TextValue {
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;
    int composingStart = -1;
    int composingEnd = -1;

    bool operator==(const TextValue&) const = default;
    static TextValue caretAt(QString text, int caret) { return {std::move(text), caret, caret, -1, -1}; }
};

// One replacement of a range, so a view can apply it without redrawing all.
struct TextChange {
    int start = 0;
    int removed = 0;
    QString inserted;
};

struct EditResult {
    TextValue value;
    bool changed = false;
    TextChange change;
};

// Inserts at the caret, replacing a selection; at the end when there is none.
EditResult insertAtSelection(const TextValue& v, const QString& text);
// Deletes the selection, or the one character (code unit, or surrogate pair)
// before the caret.
EditResult deleteBackward(const TextValue& v);
EditResult clearAll(const TextValue& v);
// What a transcript adds at the selection's start (the end without one): a
// space first unless it goes at the start or after white space (ECMAScript's
// \s), the transcript trimmed, and a space after it.
QString transcriptInsertion(const TextValue& v, const QString& transcript);

}  // namespace zeriko
