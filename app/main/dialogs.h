#pragma once
// Modal dialogs inside the keyboard window: a scrim over the screen with a
// card in its middle. The login and reset-password dialogs.

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QVariantAnimation;

namespace zeriko {

// Shows one card over its parent, modal; closes with a result.
class ModalScrim final : public QWidget {
    Q_OBJECT
public:
    ModalScrim(QWidget* card, bool closeOnOutsideClick, QWidget* parent);
    // Shows the scrim and its card; completes when it closes.
    QCoro::Task<bool> run();
    void close(bool result);
    bool isOpen() const { return open_; }

Q_SIGNALS:
    void closed(bool result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCard();
    QWidget* card_;
    bool closeOnOutsideClick_;
    bool open_ = false;
};

// The small circular progress indicator (18 by 18, stroke 2).
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QColor color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    QVariantAnimation* turn_;
    qreal angle_ = 0;
};

// A filled button that shows the spinner in place of its label while busy.
class BusyButton final : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    Spinner* spinner() const { return spinner_; }

private:
    QString label_;
    Spinner* spinner_;
    bool busy_ = false;
};

// A text field with a label and a leading icon.
QLineEdit* makeField(const QString& label, char16_t icon, QWidget* card, QWidget** row);

class LoginDialog final : public QWidget {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    // Runs until the dialog closes: true after a successful submit.
    QCoro::Task<bool> exec(QWidget* over);

    QCoro::Task<> submit(bool createAccount = false);
    QCoro::Task<> resetPassword();

    // For tests and accessibility tools.
    QLineEdit* emailField() const { return email_; }
    QLineEdit* passwordField() const { return password_; }
    QPushButton* forgotButton() const { return forgot_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* createButton() const { return create_; }
    BusyButton* logInButton() const { return logIn_; }
    QLabel* errorLine() const { return error_; }
    bool isBusy() const { return busy_; }
    class ResetDialog* resetDialog() const { return reset_; }

private:
    void setBusy(bool busy);
    QLineEdit* email_;
    QLineEdit* password_;
    QPushButton* forgot_;
    QPushButton* cancel_;
    QPushButton* create_;
    BusyButton* logIn_;
    QLabel* error_;
    bool busy_ = false;
    QPointer<ModalScrim> scrim_;
    QPointer<class ResetDialog> reset_;
};

class ResetDialog final : public QWidget {
    Q_OBJECT
public:
    ResetDialog(const QString& email, QWidget* parent = nullptr);
    QCoro::Task<> exec(QWidget* over);
    QCoro::Task<> sendResetEmail();

    QLineEdit* emailField() const { return email_; }
    QLabel* prompt() const { return prompt_; }
    QLabel* confirmation() const { return confirmation_; }
    QPushButton* closeButton() const { return close_; }
    BusyButton* sendButton() const { return send_; }
    QLabel* errorLine() const { return error_; }
    bool isSent() const { return sent_; }

private:
    void refresh();
    QLineEdit* email_;
    QWidget* emailRow_;
    QLabel* prompt_;
    QLabel* confirmation_;
    QPushButton* close_;
    BusyButton* send_;
    QLabel* error_;
    bool busy_ = false;
    bool sent_ = false;
    QPointer<ModalScrim> scrim_;
};

}  // namespace zeriko
