#pragma once
// A modal question with two answers, rendered from a QuestionDialogModel.
// Clicking outside it does not close it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zeriko {

class QuestionDialogModel;

class QuestionDialog final : public QWidget {
    Q_OBJECT
public:
    static QuestionDialog* show(QuestionDialogModel& model, QWidget* over);

    QLabel* title() const { return title_; }
    QLabel* body() const { return body_; }
    QPushButton* noButton() const { return no_; }
    QPushButton* yesButton() const { return yes_; }

private:
    explicit QuestionDialog(QuestionDialogModel& model);
    QPointer<QuestionDialogModel> model_;
    QLabel* title_;
    QLabel* body_;
    QPushButton* no_;
    QPushButton* yes_;
};

}  // namespace zeriko
