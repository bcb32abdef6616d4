#pragma once
// One on-screen key. Never takes keyboard focus, never disabled.

#include "key_layout.h"

#include <QAbstractButton>
#include <QPixmap>

#include <array>
#include <optional>

namespace zeriko {

class KeyboardButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit KeyboardButton(KeyboardButtonSpec spec, QWidget* parent = nullptr);

    const KeyboardButtonSpec& spec() const { return spec_; }
    // Only the look changes (state-dependent keys); the action stays.
    void setLook(const QString& label, const std::optional<QString>& caption, std::optional<QRgb> color);

    QSize sizeHint() const override;
    // Draws the resting look now rather than at the first paint.
    void prerender();
    // A press and release on this key read from the window system ahead of
    // Qt's delivery: clicked now; the release Qt delivers later with the
    // same timestamp then does not click again.
    void clickFromNative(quint64 releaseTimestamp);
    using QAbstractButton::hitButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyAccessibility();
    void render(QPainter& p, int state) const;
    const QPixmap& look(int state);

    KeyboardButtonSpec spec_;
    // A press repaints the key at once; drawing it anew each time (shadow,
    // outline, shaped label) cost more than the rest of the key press, so
    // each state (normal, hover, down) is drawn once and then copied.
    mutable std::array<QPixmap, 3> cache_;
    std::optional<quint64> nativeRelease_;
};

}  // namespace zeriko
