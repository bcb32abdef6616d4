#include "status_line.h"

#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace zeriko {

using theme::arabicFont;
using theme::iconFont;

StatusLine::StatusLine(QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 5, 16, 5);
    layout->setSpacing(8);
    icon_ = new QLabel(this);
    icon_->setFont(iconFont(20));
    text_ = new QLabel(this);
    text_->setLayoutDirection(Qt::RightToLeft);
    text_->setTextFormat(Qt::PlainText);
    layout->addStretch(1);
    layout->addWidget(icon_);
    layout->addWidget(text_);
    layout->addStretch(1);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(200);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        background_ = v.value<QColor>();
        update();
    });
}

QString StatusLine::text() const {
    return text_->text();
}

void StatusLine::setLook(const StatusLook& look, int textSize) {
    const bool first = !background_.isValid();
    const QColor target = QColor::fromRgba(look.background);
    look_ = look;
    icon_->setText(QString(QChar(look.icon)));
    QPalette pal = icon_->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(look.iconColor));
    icon_->setPalette(pal);
    QFont font = arabicFont(textSize, QFont::DemiBold);
    text_->setFont(font);
    text_->setText(look.text);
    text_->setMinimumHeight(qCeil(textSize * 1.35));
    if (first) {
        background_ = target;
        target_ = target;
        update();
    } else if (target != target_) {
        target_ = target;
        fade_->stop();
        fade_->setStartValue(background_);
        fade_->setEndValue(target);
        fade_->start();
    }
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

}  // namespace zeriko
