#pragma once
// The text area and the white card that holds it.

#include "text_model.h"

#include <QTextEdit>

namespace zeriko {

// The text area: shows the screen's text model and reports direct edits.
class TextArea final : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    void setMetrics(int textSize, int hintSize, int minLines, int maxLines);
    // Applies one change made by a command, without redrawing the rest.
    void applyChange(const TextChange& change, const TextValue& value);
    TextValue value() const;
    int linesShown() const;
    static QString hint() { return QStringLiteral("اُكْتُبْ هُنَا..."); }

Q_SIGNALS:
    void editedByUser(const zeriko::TextValue& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateHeight();
    void onContentsChange(int position, int removed, int added);
    void applyBlockFormat();

    bool applying_ = false;
    bool userTouched_ = false;
    int textSize_ = 26, hintSize_ = 24, minLines_ = 1, maxLines_ = 2;
};

// The white rounded card that holds the text area.
class TextCard final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zeriko
