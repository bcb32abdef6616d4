#include "info_dialog.h"

#include "dialog_models.h"
#include "dialog_parts.h"
#include "modal_scrim.h"
#include "theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zeriko {

using namespace dialog_parts;

InfoDialog* InfoDialog::show(InfoDialogModel& model, QWidget* over) {
    auto* dialog = new InfoDialog(model);
    ModalScrim* scrim = ModalScrim::run(dialog, over, &model, &InfoDialogModel::closed);
    connect(scrim, &ModalScrim::clickedOutside, &model, &InfoDialogModel::close);
    return dialog;
}

InfoDialog::InfoDialog(InfoDialogModel& model) : model_(&model) {
    makeCard(this, model.contentWidth);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(8);
    title_ = dialog_parts::title(model.title, this);
    v->addWidget(title_);
    for (const InfoDialogModel::Line& line : model.lines) {
        if (line.separator) {
            auto* rule = new QFrame(this);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Plain);
            rule->setStyleSheet(QStringLiteral("color:rgba(0,0,0,40)"));
            v->addWidget(rule);
            continue;
        }
        // Values come from the backend: plain text.
        auto* label = new QLabel(line.text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        label->setFont(theme::arabicFont(15, line.bold ? QFont::Bold : QFont::Normal));
        lines_.append(label);
        v->addWidget(label);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_ = textButton(model.closeLabel, this);
    actions->addWidget(close_);
    v->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (model_) model_->close();
    });
}

}  // namespace zeriko
