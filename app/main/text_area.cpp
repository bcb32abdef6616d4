#include "text_area.h"

#include "theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace zeriko {

using theme::arabicFont;
using theme::iconFont;

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Focus only on a click or the device-keyboard switch, never by itself at start.
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(10);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    document()->setDefaultTextOption(option);
    setInputMethodHints(Qt::ImhNoPredictiveText);
    applyBlockFormat();
    connect(document(), &QTextDocument::contentsChange, this, &TextArea::onContentsChange);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextArea::updateHeight);
    // Selection made with the mouse or keys becomes the model's selection.
    // Select All with the caret at the end, or a click that clears a
    // selection at the caret, change the selection without moving the caret.
    const auto report = [this] {
        if (applying_) return;
        userTouched_ = true;
        Q_EMIT editedByUser(value());
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, report);
    connect(this, &QTextEdit::selectionChanged, this, report);
}

void TextArea::applyBlockFormat() {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLayoutDirection(Qt::RightToLeft);
    const bool was = applying_;
    applying_ = true;
    all.mergeBlockFormat(block);
    QTextCursor c = textCursor();
    c.mergeBlockFormat(block);
    applying_ = was;
}

void TextArea::setMetrics(int textSize, int hintSize, int minLines, int maxLines) {
    textSize_ = textSize;
    hintSize_ = hintSize;
    minLines_ = minLines;
    maxLines_ = maxLines;
    QFont f = arabicFont(textSize, QFont::Medium);
    setFont(f);
    document()->setDefaultFont(f);
    updateHeight();
}

int TextArea::linesShown() const {
    const qreal lineHeight = textSize_ * 1.45;
    const qreal docHeight = document()->size().height() - 20;
    return std::clamp(int(std::ceil(docHeight / lineHeight - 0.01)), minLines_, maxLines_);
}

void TextArea::updateHeight() {
    const qreal lineHeight = textSize_ * 1.45;
    setFixedHeight(qCeil(linesShown() * lineHeight + 20));
}

void TextArea::applyChange(const TextChange& change, const TextValue& value) {
    applying_ = true;
    QTextCursor c(document());
    c.setPosition(change.start);
    c.setPosition(change.start + change.removed, QTextCursor::KeepAnchor);
    if (change.inserted.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(change.inserted);
    QTextCursor caret(document());
    caret.setPosition(std::clamp(value.selectionEnd, 0, document()->characterCount() - 1));
    setTextCursor(caret);
    ensureCursorVisible();
    applying_ = false;
}

TextValue TextArea::value() const {
    const QTextCursor c = textCursor();
    TextValue v;
    v.text = toPlainText();
    if (userTouched_ || !v.text.isEmpty()) {
        v.selectionStart = c.selectionStart();
        v.selectionEnd = c.selectionEnd();
    }
    return v;
}

void TextArea::onContentsChange(int, int, int) {
    if (applying_) return;
    userTouched_ = true;
    Q_EMIT editedByUser(value());
}

void TextArea::paintEvent(QPaintEvent* event) {
    if (document()->isEmpty()) {
        // The hint has its own weight and size.
        QPainter p(viewport());
        p.setFont(arabicFont(hintSize_, QFont::Normal));
        p.setPen(palette().color(QPalette::PlaceholderText));
        const QRect r = viewport()->rect().adjusted(10, 10, -10, -10);
        p.drawText(r, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, hint());
        QTextEdit::paintEvent(event);
        return;
    }
    QTextEdit::paintEvent(event);
}

void TextCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

}  // namespace zeriko
