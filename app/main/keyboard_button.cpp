#include "keyboard_button.h"

#include "theme.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zeriko {

KeyboardButton::KeyboardButton(KeyboardButtonSpec spec, QWidget* parent)
    : QAbstractButton(parent), spec_(std::move(spec)) {
    // Keys must never pull focus away from where typing goes.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    applyAccessibility();
}

void KeyboardButton::setLook(const QString& label, const std::optional<QString>& caption,
                             std::optional<QRgb> color) {
    if (spec_.label == label && spec_.caption == caption && spec_.color == color) return;
    spec_.label = label;
    spec_.caption = caption;
    spec_.color = color;
    cache_ = {};
    applyAccessibility();
    update();
}

void KeyboardButton::applyAccessibility() {
    setText(spec_.label);
    setAccessibleName(spec_.label);
    setAccessibleDescription(spec_.caption.value_or(QString()));
}

QSize KeyboardButton::sizeHint() const {
    return QSize(qRound(spec_.width), qRound(keyHeight(spec_.compact, spec_.caption.has_value())));
}

const QPixmap& KeyboardButton::look(int state) {
    const qreal dpr = devicePixelRatioF();
    QPixmap& pixmap = cache_[std::size_t(state)];
    if (pixmap.isNull() || pixmap.size() != size() * dpr || pixmap.devicePixelRatio() != dpr) {
        pixmap = QPixmap(size() * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        render(painter, state);
    }
    return pixmap;
}

void KeyboardButton::prerender() {
    look(0);
}

// Press and release as the base class does them, minus its synchronous
// repaints: drawing and flushing the key's look at once (a round trip to the
// X server each) held up the keystroke the click sends. The look follows in
// the next frame.
void KeyboardButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    setDown(true);
    Q_EMIT pressed();
    event->accept();
}

void KeyboardButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isDown()) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    const bool clickedAlready = nativeRelease_ == event->timestamp();
    nativeRelease_.reset();
    setDown(false);
    Q_EMIT released();
    if (!clickedAlready && hitButton(event->position().toPoint())) Q_EMIT clicked(false);
    event->accept();
}

void KeyboardButton::clickFromNative(quint64 releaseTimestamp) {
    nativeRelease_ = releaseTimestamp;
    Q_EMIT clicked(false);
}

void KeyboardButton::paintEvent(QPaintEvent*) {
    const QPixmap& pixmap = look(isDown() ? 2 : underMouse() ? 1 : 0);
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap);
}

namespace {

// The key's body (shadow, fill, outline) for a size, colour and state. Most
// keys share one, so it is drawn once per look rather than once per key.
const QPixmap& keyBody(QSize size, qreal dpr, QRgb background, int state) {
    static QHash<QString, QPixmap> bodies;
    const QString id = QStringLiteral("%1x%2@%3/%4/%5")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(dpr)
                           .arg(background, 0, 16)
                           .arg(state);
    QPixmap& body = bodies[id];
    if (!body.isNull()) return body;
    body = QPixmap(size * dpr);
    body.setDevicePixelRatio(dpr);
    body.fill(Qt::transparent);
    QPainter p(&body);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal radius = 9;
    // Elevation 2: a soft shadow under the key.
    const QRectF rect = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -2.0);
    QColor shadow = QColor::fromRgba(kKeyShadowColor);
    for (int i = 2; i >= 1; --i) {
        shadow.setAlphaF(float(QColor::fromRgba(kKeyShadowColor).alphaF() * 0.35 / i));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(rect.translated(0, i), radius, radius);
    }
    QColor fill = QColor::fromRgba(background);
    if (state == 2)
        fill = fill.darker(112);
    else if (state == 1)
        fill = fill.darker(104);
    p.setBrush(fill);
    p.setPen(QPen(QColor::fromRgba(kKeyOutlineColor), 1));
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return body;
}

}  // namespace

void KeyboardButton::render(QPainter& p, int state) const {
    p.drawPixmap(0, 0, keyBody(size(), p.device()->devicePixelRatioF(), spec_.background(), state));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.0);
    const qreal hPad = spec_.compact ? 2 : 4;
    const QRectF content = body.adjusted(hPad, 3, -hPad, -3);
    const QFont labelFont = theme::arabicFont(labelPixelSize(spec_.label, spec_.compact), QFont::DemiBold);
    const QFontMetricsF lm(labelFont);
    const qreal labelHeight = labelFont.pixelSize() * 1.15;
    qreal captionHeight = 0;
    const QFont captionFont = theme::arabicFont(kCaptionPixelSize, QFont::Medium);
    if (spec_.caption) {
        captionHeight = kCaptionPixelSize * 1.1;
    }
    const qreal top = content.top() + (content.height() - labelHeight - captionHeight) / 2;
    p.setPen(QColor::fromRgba(kKeyTextColor));
    p.setFont(labelFont);
    p.setLayoutDirection(Qt::RightToLeft);
    p.drawText(QRectF(content.left(), top, content.width(), labelHeight), Qt::AlignCenter | Qt::TextDontClip,
               spec_.label);
    if (spec_.caption) {
        p.setFont(captionFont);
        p.drawText(QRectF(content.left(), top + labelHeight, content.width(), captionHeight),
                   Qt::AlignCenter | Qt::TextDontClip, *spec_.caption);
    }
}

}  // namespace zeriko
