#include "keyboard_panel.h"

#include "keyboard_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace zeriko {
namespace {
constexpr qreal kPanelRadius = 18;
}

KeyboardPanel::KeyboardPanel(KeyHandler onKey, QWidget* parent) : QFrame(parent), onKey_(std::move(onKey)) {
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const PanelLayout& KeyboardPanel::layoutAt(int panelWidth) const {
    if (cache_.kind != kind_ || cache_.width != panelWidth || cache_.flagsVersion != flagsVersion_) {
        const double pad = panelPadding(kind_);
        cache_ = {kind_, panelWidth, flagsVersion_,
                  layoutPanel(kind_, std::max(1.0, panelWidth - 2 * pad), flags_)};
    }
    return cache_.layout;
}

void KeyboardPanel::setLayoutKind(LayoutKind kind, const ScreenFlags& flags) {
    flags_ = flags;
    ++flagsVersion_;
    if (built_ && kind == kind_) return;
    kind_ = kind;
    rebuild();
}

void KeyboardPanel::updateFlags(const ScreenFlags& flags) {
    flags_ = flags;
    ++flagsVersion_;
    for (KeyboardButton* b : buttons_) {
        const KeyAction a = b->spec().action;
        if (a == KeyAction::Listen || a == KeyAction::Diacritize || a == KeyAction::Microphone) {
            const KeyboardButtonSpec look = functionKey(a, b->spec().compact, flags);
            b->setLook(look.label, look.caption, look.color);
        }
    }
}

void KeyboardPanel::rebuild() {
    for (KeyboardButton* b : buttons_) delete b;
    buttons_.clear();
    for (const PlacedKey& key : layoutAt(width()).keys) {
        auto* button = new KeyboardButton(key.spec, this);
        connect(button, &QAbstractButton::clicked, this, [this, button] { onKey_(button->spec()); });
        button->show();
        buttons_.push_back(button);
    }
    built_ = true;
    place();
    updateGeometry();
}

void KeyboardPanel::prerenderKeys() {
    for (KeyboardButton* b : buttons_) b->prerender();
}

void KeyboardPanel::place() {
    const double pad = panelPadding(kind_);
    const PanelLayout& layout = layoutAt(width());
    dividers_ = layout.dividers;
    for (size_t i = 0; i < buttons_.size() && i < layout.keys.size(); ++i) {
        const QRectF r = layout.keys[i].rect.translated(pad, pad);
        // Snap edges, not sizes, so filled lines end exactly at the panel edge.
        const QRect snapped(QPoint(qRound(r.left()), qRound(r.top())),
                            QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
        buttons_[i]->setGeometry(snapped);
    }
    update();
}

int KeyboardPanel::heightForWidth(int width) const {
    return qCeil(layoutAt(width).height + 2 * panelPadding(kind_));
}

QSize KeyboardPanel::sizeHint() const {
    return QSize(400, heightForWidth(width() > 0 ? width() : 400));
}
QSize KeyboardPanel::minimumSizeHint() const {
    return QSize(100, heightForWidth(width() > 0 ? width() : 400));
}

void KeyboardPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        place();
        updateGeometry();
    }
}

void KeyboardPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0, 0, 0, 28), 1));
    p.setBrush(QColor::fromRgba(kPanelColor));
    p.drawRoundedRect(r, kPanelRadius, kPanelRadius);
    const double pad = panelPadding(kind_);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    for (const PlacedDivider& d : dividers_) {
        const qreal y = pad + d.y + d.height / 2;
        p.drawLine(QPointF(pad, y), QPointF(width() - pad, y));
    }
}

}  // namespace zeriko
