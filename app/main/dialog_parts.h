#pragma once
// The pieces the dialogs are made of: the white card, its title, text
// buttons, labelled fields and the red error line.

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace zeriko::dialog_parts {

// Makes `dialog` a white rounded card with content `contentWidth` wide.
void makeCard(QWidget* dialog, int contentWidth);
QLabel* title(const QString& text, QWidget* parent);
QPushButton* textButton(const QString& text, QWidget* parent);
// A Material icon drawn in one colour, for buttons.
QIcon glyphIcon(char16_t icon, const QColor& color, int pixelSize = 20);
// Red, hidden until it has a message; server text is shown as plain text.
QLabel* errorLine(QWidget* parent, Qt::Alignment alignment);
void showError(QLabel* line, const QString& message);
// A slot that passes the user's request to a dialog's model while it exists.
template <typename Model>
std::function<void()> asking(const QPointer<Model>& model, typename Model::Request request) {
    return [model, request] {
        if (model) model->ask(request);
    };
}
// A text field with a label above it and an icon in front; `row` receives
// the box that holds all three.
QLineEdit* field(const QString& label, char16_t icon, QWidget* card, QWidget** row = nullptr);

}  // namespace zeriko::dialog_parts
