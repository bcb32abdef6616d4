#include "question_dialog.h"

#include "busy_button.h"
#include "dialog_models.h"
#include "dialog_parts.h"
#include "modal_scrim.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zeriko {

using namespace dialog_parts;

QuestionDialog* QuestionDialog::show(QuestionDialogModel& model, QWidget* over) {
    auto* dialog = new QuestionDialog(model);
    ModalScrim::run(dialog, over, &model, &QuestionDialogModel::closed);
    return dialog;
}

QuestionDialog::QuestionDialog(QuestionDialogModel& model) : model_(&model) {
    makeCard(this, 320);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(16);
    title_ = dialog_parts::title(model.title, this);
    title_->setWordWrap(true);
    v->addWidget(title_);
    body_ = new QLabel(model.body, this);
    body_->setTextFormat(Qt::PlainText);
    body_->setWordWrap(true);
    body_->setFont(theme::arabicFont(17));
    if (model.bodyRightToLeft) {
        body_->setLayoutDirection(Qt::RightToLeft);
        body_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    v->addWidget(body_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    no_ = textButton(model.no, this);
    yes_ = new BusyButton(model.yes, this);
    yes_->setAutoDefault(false);
    actions->addWidget(no_);
    actions->addWidget(yes_);
    v->addLayout(actions);
    connect(no_, &QPushButton::clicked, this, [this] {
        if (model_) model_->answer(false);
    });
    connect(yes_, &QPushButton::clicked, this, [this] {
        if (model_) model_->answer(true);
    });
}

}  // namespace zeriko
