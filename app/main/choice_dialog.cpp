#include "choice_dialog.h"

#include "dialog_models.h"
#include "dialog_parts.h"
#include "modal_scrim.h"
#include "theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeriko {

ChoiceDialog* ChoiceDialog::show(ChoiceDialogModel& model, QWidget* over) {
    auto* dialog = new ChoiceDialog(model);
    ModalScrim* scrim = ModalScrim::run(dialog, over, &model, &ChoiceDialogModel::closed);
    connect(scrim, &ModalScrim::clickedOutside, &model, &ChoiceDialogModel::close);
    return dialog;
}

ChoiceDialog::ChoiceDialog(ChoiceDialogModel& model) : model_(&model) {
    dialog_parts::makeCard(this, 320);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(2);
    title_ = dialog_parts::title(model.title, this);
    v->addWidget(title_);
    v->addSpacing(10);
    for (const ChoiceDialogModel::Option& option : model.options) {
        auto* b = new QPushButton(option.label, this);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setFont(theme::arabicFont(15));
        b->setMinimumHeight(44);
        b->setStyleSheet(
            QStringLiteral("QPushButton{text-align:left;border:none;border-radius:8px;"
                           "padding:6px 12px;color:#1D1B20}"
                           "QPushButton:hover{background:rgba(0,121,107,20)}"));
        connect(b, &QPushButton::clicked, this, [this, code = option.code] {
            if (model_) model_->select(code);
        });
        options_.append(b);
        v->addWidget(b);
    }
}

}  // namespace zeriko
