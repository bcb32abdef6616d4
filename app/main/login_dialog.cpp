#include "login_dialog.h"

#include "busy_button.h"
#include "dialog_models.h"
#include "dialog_parts.h"
#include "icons.h"
#include "modal_scrim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace zeriko {
namespace {

// Password characters are shown as "•".
class BulletStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

using namespace dialog_parts;
using Request = LoginDialogModel::Request;

LoginDialog* LoginDialog::show(LoginDialogModel& model, QWidget* over) {
    auto* dialog = new LoginDialog(model);
    // Clicking outside does not close it.
    ModalScrim::run(dialog, over, &model, &LoginDialogModel::closed);
    dialog->email_->setFocus(Qt::OtherFocusReason);
    return dialog;
}

LoginDialog::LoginDialog(LoginDialogModel& model) : model_(&model) {
    makeCard(this, 360);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(12);
    v->addWidget(title(QStringLiteral("Log in"), this));
    QWidget* row = nullptr;
    email_ = field(QStringLiteral("E-mail"), icons::kMailOutline, this, &row);
    v->addWidget(row);
    password_ = field(QStringLiteral("Password"), icons::kLockOutline, this, &row);
    password_->setEchoMode(QLineEdit::Password);
    static BulletStyle* bullets = new BulletStyle;
    password_->setStyle(bullets);
    v->addWidget(row);
    forgot_ = textButton(QStringLiteral("Forgot password? / نسيت كلمة المرور؟"), this);
    auto* forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);
    forgotRow->addWidget(forgot_);
    v->addLayout(forgotRow);
    error_ = dialog_parts::errorLine(this, Qt::AlignLeft);
    v->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = textButton(QStringLiteral("cancel"), this);
    create_ = textButton(QStringLiteral("Create account"), this);
    logIn_ = new BusyButton(QStringLiteral("Log in"), this);
    logIn_->setAutoDefault(false);
    actions->addWidget(cancel_);
    actions->addWidget(create_);
    actions->addWidget(logIn_);
    v->addLayout(actions);

    connect(email_, &QLineEdit::textChanged, &model, [this](const QString& t) { model_->email = t; });
    connect(password_, &QLineEdit::textChanged, &model, [this](const QString& t) { model_->password = t; });
    // Enter signs in from the password field only.
    connect(password_, &QLineEdit::returnPressed, this, asking(model_, Request::SignIn));
    connect(logIn_, &QPushButton::clicked, this, asking(model_, Request::SignIn));
    connect(create_, &QPushButton::clicked, this, asking(model_, Request::CreateAccount));
    connect(forgot_, &QPushButton::clicked, this, asking(model_, Request::ResetPassword));
    connect(cancel_, &QPushButton::clicked, this, asking(model_, Request::Cancel));
    connect(&model, &LoginDialogModel::changed, this, &LoginDialog::render);
    render();
}

bool LoginDialog::isBusy() const {
    return model_ && model_->busy();
}

void LoginDialog::render() {
    if (!model_) return;
    const bool busy = model_->busy();
    forgot_->setEnabled(!busy);
    create_->setEnabled(!busy);
    // Cancel stays usable while busy: a server that never answers must not
    // hold the keyboard.
    logIn_->setBusy(busy);
    showError(error_, model_->error());
}

}  // namespace zeriko
