#include "reset_dialog.h"

#include "busy_button.h"
#include "dialog_models.h"
#include "dialog_parts.h"
#include "icons.h"
#include "modal_scrim.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zeriko {

using namespace dialog_parts;
using Request = ResetDialogModel::Request;

ResetDialog* ResetDialog::show(ResetDialogModel& model, QWidget* over) {
    auto* dialog = new ResetDialog(model);
    ModalScrim* scrim = ModalScrim::run(dialog, over, &model, &ResetDialogModel::closed);
    // Clicking outside closes it, also while a request runs.
    connect(scrim, &ModalScrim::clickedOutside, &model, [&model] { model.ask(Request::Close); });
    dialog->email_->setFocus(Qt::OtherFocusReason);
    return dialog;
}

ResetDialog::ResetDialog(ResetDialogModel& model) : model_(&model) {
    makeCard(this, 380);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(12);
    v->addWidget(title(QStringLiteral("Reset password / إعادة تعيين كلمة المرور"), this));
    prompt_ = new QLabel(
        QStringLiteral("Enter your account e-mail address.\nأدخل البريد الإلكتروني المرتبط بحسابك."), this);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    prompt_->setFont(theme::arabicFont(15));
    v->addWidget(prompt_);
    email_ = field(QStringLiteral("E-mail / البريد الإلكتروني"), icons::kMailOutline, this, &emailRow_);
    email_->setText(model.email);
    v->addWidget(emailRow_);
    confirmation_ = new QLabel(
        QStringLiteral("If an account exists for this e-mail, a password reset link has been sent.\n\n"
                       "إذا كان هناك حساب مرتبط بهذا البريد، فقد تم إرسال رابط لإعادة تعيين كلمة المرور."),
        this);
    confirmation_->setAlignment(Qt::AlignCenter);
    confirmation_->setWordWrap(true);
    confirmation_->setFont(theme::arabicFont(15));
    confirmation_->hide();
    v->addWidget(confirmation_);
    error_ = dialog_parts::errorLine(this, Qt::AlignCenter);
    v->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_ = textButton(QStringLiteral("Cancel / إلغاء"), this);
    send_ = new BusyButton(QStringLiteral("Send reset link / إرسال الرابط"), this);
    send_->setAutoDefault(false);
    actions->addWidget(close_);
    actions->addWidget(send_);
    v->addLayout(actions);

    connect(email_, &QLineEdit::textChanged, &model, [this](const QString& t) { model_->email = t; });
    connect(email_, &QLineEdit::returnPressed, this, asking(model_, Request::Send));
    connect(send_, &QPushButton::clicked, this, asking(model_, Request::Send));
    connect(close_, &QPushButton::clicked, this, asking(model_, Request::Close));
    connect(&model, &ResetDialogModel::changed, this, &ResetDialog::render);
    render();
}

bool ResetDialog::isSent() const {
    return model_ && model_->sent();
}

void ResetDialog::render() {
    if (!model_) return;
    const bool busy = model_->busy(), sent = model_->sent();
    email_->setEnabled(!busy);
    close_->setEnabled(!busy);
    close_->setText(sent ? QStringLiteral("Close / إغلاق") : QStringLiteral("Cancel / إلغاء"));
    prompt_->setVisible(!sent);
    emailRow_->setVisible(!sent);
    confirmation_->setVisible(sent);
    send_->setVisible(!sent);
    send_->setBusy(busy);
    showError(error_, model_->error());
}

}  // namespace zeriko
