#include "info_dialog.h"

#include "dialog_models.h"
#include "dialog_parts.h"
#include "modal_scrim.h"
#include "theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zeriko {

using namespace dialog_parts;

namespace {

QLabel* lineLabel(const InfoDialogModel::Line& line, QWidget* parent) {
    // Values come from the backend or the settings: plain text.
    auto* label = new QLabel(line.text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(theme::arabicFont(15, line.bold ? QFont::Bold : QFont::Normal));
    // A right-to-left line starts at its leading (right) edge.
    if (line.rightToLeft) label->setLayoutDirection(Qt::RightToLeft);
    label->setAlignment(line.rightAligned ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeading);
    if (line.selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QFrame* rule(QWidget* parent) {
    auto* r = new QFrame(parent);
    r->setFrameShape(QFrame::HLine);
    r->setFrameShadow(QFrame::Plain);
    r->setStyleSheet(QStringLiteral("color:rgba(0,0,0,40)"));
    return r;
}

QPushButton* actionButton(const InfoDialogModel::Action& action, QWidget* parent) {
    auto* b = new QPushButton(action.label, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(theme::arabicFont(15, QFont::Medium));
    b->setAutoDefault(false);
    const bool filled = action.style == InfoDialogModel::ActionStyle::Filled;
    if (action.icon) b->setIcon(glyphIcon(action.icon, filled ? QColor(Qt::white) : QColor(0xFF00796B)));
    b->setStyleSheet(
        filled ? QStringLiteral("QPushButton{background:#00796B;color:white;border:none;border-radius:18px;"
                                "padding:8px 16px}QPushButton:hover{background:#00695C}")
               : QStringLiteral("QPushButton{background:white;color:#00796B;border:1px solid #79747E;"
                                "border-radius:18px;padding:7px 15px}"
                                "QPushButton:hover{background:rgba(0,121,107,20)}"));
    return b;
}

}  // namespace

InfoDialog* InfoDialog::show(InfoDialogModel& model, QWidget* over) {
    auto* dialog = new InfoDialog(model, over->height());
    ModalScrim* scrim = ModalScrim::run(dialog, over, &model, &InfoDialogModel::closed);
    connect(scrim, &ModalScrim::clickedOutside, &model, &InfoDialogModel::close);
    return dialog;
}

InfoDialog::InfoDialog(InfoDialogModel& model, int overHeight) : model_(&model) {
    makeCard(this, model.contentWidth);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(8);
    auto* heading = new QHBoxLayout;
    if (model.titleIcon) {
        auto* glyph = new QLabel(QString(QChar(model.titleIcon)), this);
        glyph->setFont(theme::iconFont(26));
        glyph->setStyleSheet(QStringLiteral("color:#00796B"));
        heading->addWidget(glyph);
    }
    title_ = dialog_parts::title(model.title, this);
    heading->addWidget(title_, 1);
    v->addLayout(heading);
    v->addSpacing(4);

    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    // Room between right-aligned Arabic and the scroll bar.
    lines->setContentsMargins(0, 0, model.scrollable ? 10 : 0, 0);
    lines->setSpacing(8);
    for (const InfoDialogModel::Line& line : model.lines) {
        if (line.separator) {
            lines->addWidget(rule(body));
            continue;
        }
        QLabel* label = lineLabel(line, body);
        lines_.append(label);
        lines->addWidget(label);
    }
    if (model.scrollable) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
        scroll->viewport()->setAutoFillBackground(false);
        body->setAutoFillBackground(false);
        // Title, actions and the scrim's margins keep about 220 px.
        scroll->setFixedHeight(qMax(160, qMin(body->sizeHint().height(), overHeight - 220)));
        v->addWidget(scroll, 1);
    } else {
        v->addWidget(body);
    }

    auto* actions = new QHBoxLayout;
    for (int i = 0; i < int(model.actions.size()); ++i) {
        QPushButton* b = actionButton(model.actions[size_t(i)], this);
        actions_.append(b);
        actions->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (model_) model_->ask(i);
        });
    }
    actions->addStretch(1);
    close_ = textButton(model.closeLabel, this);
    actions->addWidget(close_);
    v->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (model_) model_->close();
    });
}

}  // namespace zeriko
