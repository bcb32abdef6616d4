#include "action_button.h"

#include "theme.h"

#include <QPainter>

namespace zeriko {

using theme::arabicFont;
using theme::iconFont;

ActionButton::ActionButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActionButton::setLook(const ButtonLook& look) {
    look_ = look;
    setText(look.label);
    setAccessibleName(look.label);
    update();
}

void ActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor bg = QColor::fromRgba(look_.background);
    if (isDown())
        bg = bg.darker(115);
    else if (underMouse())
        bg = bg.lighter(106);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QColor fg = QColor::fromRgba(look_.foreground);
    const QFont label = arabicFont(16, QFont::DemiBold);
    const QFont icon = iconFont(20);
    const qreal labelWidth = QFontMetricsF(label).horizontalAdvance(look_.label);
    const qreal total = 20 + 8 + labelWidth;
    const qreal x = (width() - total) / 2;
    p.setPen(fg);
    p.setFont(icon);
    p.drawText(QRectF(x, 0, 20, height()), Qt::AlignCenter, QString(QChar(look_.icon)));
    p.setFont(label);
    p.drawText(QRectF(x + 28, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, look_.label);
}

}  // namespace zeriko
