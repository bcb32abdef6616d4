#include "modal_scrim.h"

#include <QMouseEvent>
#include <QPainter>

namespace zeriko {

ModalScrim::ModalScrim(QWidget* card, QWidget* over) : QWidget(over), card_(card) {
    card_->setParent(this);
    // The card grows and shrinks with its content (an error line, the sent
    // state); the scrim keeps it sized and centred.
    card_->installEventFilter(this);
    over->installEventFilter(this);
    setGeometry(over->rect());
}

void ModalScrim::open() {
    placeCard();
    show();
    raise();
    card_->show();
}

void ModalScrim::placeCard() {
    // The card's width is fixed; wrapped lines decide its height.
    const int w = card_->width();
    const int h = card_->hasHeightForWidth() ? card_->heightForWidth(w) : card_->sizeHint().height();
    card_->resize(w, std::max(h, card_->minimumSizeHint().height()));
    card_->move((width() - card_->width()) / 2, std::max(8, (height() - card_->height()) / 2));
}

void ModalScrim::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void ModalScrim::mousePressEvent(QMouseEvent* event) {
    // Modal: clicks never reach the screen below.
    event->accept();
    if (!card_->geometry().contains(event->position().toPoint())) Q_EMIT clickedOutside();
}

bool ModalScrim::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    if (watched == card_ && event->type() == QEvent::LayoutRequest) {
        // After the card's layout has taken in the change.
        QMetaObject::invokeMethod(this, &ModalScrim::placeCard, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace zeriko
