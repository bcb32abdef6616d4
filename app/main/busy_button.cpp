#include "busy_button.h"

#include "theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zeriko {

Spinner::Spinner(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(18, 18);
    turn_ = new QVariantAnimation(this);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(1000);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toReal();
        update();
    });
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawArc(QRectF(1, 1, 16, 16), int(-angle_ * 16), 270 * 16);
}

void Spinner::showEvent(QShowEvent*) {
    turn_->start();
}
void Spinner::hideEvent(QHideEvent*) {
    turn_->stop();
}

BusyButton::BusyButton(const QString& text, QWidget* parent) : QPushButton(text, parent), label_(text) {
    setCursor(Qt::PointingHandCursor);
    setFont(theme::arabicFont(15, QFont::Medium));
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral(
        "QPushButton{background:#00796B;color:white;border:none;border-radius:20px;padding:8px 20px}"
        "QPushButton:hover{background:#00695C}"
        "QPushButton:disabled{background:#9FC5C0}"));
    spinner_ = new Spinner(Qt::white, this);
    spinner_->hide();
}

void BusyButton::setBusy(bool busy) {
    busy_ = busy;
    setEnabled(!busy);
    setText(busy ? QString() : label_);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    spinner_->setVisible(busy);
}

}  // namespace zeriko
