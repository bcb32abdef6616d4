#include "top_bar.h"

#include "icons.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace zeriko {

using theme::arabicFont;
using theme::iconFont;

TopBar::TopBar(const QString& logoPath, Actions actions, QWidget* parent)
    : QFrame(parent), actions_(std::move(actions)), logo_(logoPath, "PNG") {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(kTopBarColor));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    setPalette(pal);
    setFixedHeight(56);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(12, 0, 8, 0);
    layout_->setSpacing(0);
    leadingStretch_ = new QWidget(this);
    logoLabel_ = new QLabel(this);
    title_ = new QLabel(QStringLiteral("زيريكو"), this);
    title_->setFont(arabicFont(20, QFont::Normal));
    title_->setTextFormat(Qt::PlainText);
    title_->setMinimumWidth(0);
    controlsBox_ = new QWidget(this);
    controlsLayout_ = new QHBoxLayout(controlsBox_);
    controlsLayout_->setContentsMargins(0, 0, 0, 0);
    controlsLayout_->setSpacing(0);
}

TopBarButton::TopBarButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setFont(iconFont(24));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
}

void TopBarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 60 : 30));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QList<QToolButton*> TopBar::controls() const {
    return controlsBox_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

void TopBar::rebuildControls(bool signedIn) {
    for (QToolButton* b : controls()) delete b;
    for (const TopBarItem& item : topBarItems(signedIn)) {
        auto* button = new TopBarButton(controlsBox_);
        button->setText(QString(QChar(item.icon)));
        button->setToolTip(item.tooltip);
        button->setAccessibleName(item.tooltip);
        switch (item.control) {
            case TopBarControl::About:
                connect(button, &QToolButton::clicked, this, [this] { actions_.about(); });
                break;
            case TopBarControl::DialectMenu:
                connect(button, &QToolButton::clicked, this, [this, button] { showDialectMenu(button); });
                break;
            case TopBarControl::PlansMenu:
                connect(button, &QToolButton::clicked, this, [this, button] { showPlansMenu(button); });
                break;
            case TopBarControl::LogOut:
                connect(button, &QToolButton::clicked, this, [this] { actions_.logOut(); });
                break;
            case TopBarControl::LogIn:
                connect(button, &QToolButton::clicked, this, [this] { actions_.logIn(); });
                break;
        }
        controlsLayout_->addWidget(button);
    }
    controlsBox_->adjustSize();
}

void TopBar::update(LayoutKind kind, const ScreenFlags& flags) {
    dialect_ = flags.dialect;
    const bool signedInChanged = signedIn_ != int(flags.isSignedIn);
    if (signedInChanged) {
        signedIn_ = flags.isSignedIn;
        rebuildControls(flags.isSignedIn);
    }
    const LayoutMetrics m = metricsFor(kind);
    if (logoSize_ != m.logoSize) {
        logoSize_ = m.logoSize;
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled =
            logo_.scaled(QSize(m.logoSize, m.logoSize) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logoLabel_->setPixmap(scaled);
        logoLabel_->setFixedSize(m.logoSize, m.logoSize);
    }
    if (!signedInChanged && kind == kind_ && layout_->count() > 0) return;
    kind_ = kind;
    while (layout_->count()) layout_->takeAt(0);
    title_->setVisible(m.titleShown);
    if (kind == LayoutKind::Wide) {
        // Centred title: a filler as wide as the controls balances them.
        leadingStretch_->setFixedWidth(controlsBox_->sizeHint().width());
        leadingStretch_->show();
        layout_->addWidget(leadingStretch_);
        layout_->addStretch(1);
        layout_->addWidget(logoLabel_);
        layout_->addSpacing(m.logoGap);
        layout_->addWidget(title_, 0);
        layout_->addStretch(1);
    } else {
        leadingStretch_->hide();
        layout_->addWidget(logoLabel_);
        layout_->addSpacing(m.logoGap);
        layout_->addStretch(1);
    }
    layout_->addWidget(controlsBox_);
}

void TopBar::showDialectMenu(QToolButton* anchor) {
    QMenu menu(this);
    QAction* current = nullptr;
    for (const Dialect& d : dialects()) {
        QAction* action = menu.addAction(d.label);
        action->setData(d.code);
        if (d.code == dialect_) {
            action->setIcon(QIcon());
            action->setCheckable(true);
            action->setChecked(true);
            current = action;
        }
    }
    menu.setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 16px}"));
    if (current) menu.setActiveAction(current);
    QAction* chosen = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())), current);
    if (chosen) actions_.dialect(chosen->data().toString());
}

void TopBar::showPlansMenu(QToolButton* anchor) {
    QMenu menu(this);
    for (const PlansEntry& e : plansMenuEntries()) {
        if (e.value.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(e.text)->setData(e.value);
    }
    menu.setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 16px}"));
    QAction* chosen = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (chosen) actions_.plans(chosen->data().toString());
}

}  // namespace zeriko
