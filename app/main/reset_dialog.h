#pragma once
// The reset-password dialog: renders a ResetDialogModel and reports the
// user's requests to it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeriko {

class BusyButton;
class ResetDialogModel;

class ResetDialog final : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog modal over `over`; it goes when the model closes.
    static ResetDialog* show(ResetDialogModel& model, QWidget* over);

    QLineEdit* emailField() const { return email_; }
    QLabel* prompt() const { return prompt_; }
    QLabel* confirmation() const { return confirmation_; }
    QPushButton* closeButton() const { return close_; }
    BusyButton* sendButton() const { return send_; }
    QLabel* errorLine() const { return error_; }
    bool isSent() const;

private:
    explicit ResetDialog(ResetDialogModel& model);
    void render();

    QPointer<ResetDialogModel> model_;
    QLineEdit* email_;
    QWidget* emailRow_;
    QLabel* prompt_;
    QLabel* confirmation_;
    QPushButton* close_;
    BusyButton* send_;
    QLabel* error_;
};

}  // namespace zeriko
