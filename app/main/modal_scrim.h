#pragma once
// Modal dialogs inside the keyboard window: a scrim over the screen with a
// card in its middle.

#include <QWidget>

namespace zeriko {

class ModalScrim final : public QWidget {
    Q_OBJECT
public:
    // Shows `card` modal over `over`. The scrim, and the card with it, goes
    // when `owner` says closed (a signal without arguments) or is destroyed.
    template <typename Owner>
    static ModalScrim* run(QWidget* card, QWidget* over, Owner* owner, void (Owner::*closed)()) {
        auto* scrim = new ModalScrim(card, over);
        QObject::connect(owner, closed, scrim, &QObject::deleteLater);
        QObject::connect(owner, &QObject::destroyed, scrim, &QObject::deleteLater);
        scrim->open();
        return scrim;
    }

Q_SIGNALS:
    void clickedOutside();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalScrim(QWidget* card, QWidget* over);
    void open();
    void placeCard();
    QWidget* card_;
};

}  // namespace zeriko
