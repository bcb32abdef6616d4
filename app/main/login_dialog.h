#pragma once
// The login dialog: renders a LoginDialogModel and reports the user's
// requests to it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeriko {

class BusyButton;
class LoginDialogModel;

class LoginDialog final : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog modal over `over`; it goes when the model closes.
    static LoginDialog* show(LoginDialogModel& model, QWidget* over);

    // For tests and accessibility tools.
    QLineEdit* emailField() const { return email_; }
    QLineEdit* passwordField() const { return password_; }
    QPushButton* forgotButton() const { return forgot_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* createButton() const { return create_; }
    BusyButton* logInButton() const { return logIn_; }
    QLabel* errorLine() const { return error_; }
    bool isBusy() const;

private:
    explicit LoginDialog(LoginDialogModel& model);
    void render();

    QPointer<LoginDialogModel> model_;
    QLineEdit* email_;
    QLineEdit* password_;
    QPushButton* forgot_;
    QPushButton* cancel_;
    QPushButton* create_;
    BusyButton* logIn_;
    QLabel* error_;
};

}  // namespace zeriko
