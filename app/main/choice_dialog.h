#pragma once
// A modal list of options (the currency chooser), rendered from a
// ChoiceDialogModel. Clicking outside it closes it without a choice.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zeriko {

class ChoiceDialogModel;

class ChoiceDialog final : public QWidget {
    Q_OBJECT
public:
    static ChoiceDialog* show(ChoiceDialogModel& model, QWidget* over);

    QLabel* title() const { return title_; }
    QList<QPushButton*> options() const { return options_; }

private:
    explicit ChoiceDialog(ChoiceDialogModel& model);
    QPointer<ChoiceDialogModel> model_;
    QLabel* title_;
    QList<QPushButton*> options_;
};

}  // namespace zeriko
