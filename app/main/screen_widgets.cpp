#include "screen_widgets.h"

#include "theme.h"

#include "icons.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVariantAnimation>

namespace zeriko {

using theme::arabicFont;
using theme::iconFont;

// ---------------------------------------------------------------- ActionButton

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
    if (isDown()) bg = bg.darker(115);
    else if (underMouse()) bg = bg.lighter(106);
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
    p.drawText(QRectF(x + 28, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               look_.label);
}

// ---------------------------------------------------------------- StatusLine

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

QString StatusLine::text() const { return text_->text(); }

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

// ---------------------------------------------------------------- TextArea

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Focus only on a click or the device-keyboard switch, never by itself at start.
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(10);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    document()->setDefaultTextOption(option);
    setInputMethodHints(Qt::ImhNoPredictiveText);
    applyBlockFormat();
    connect(document(), &QTextDocument::contentsChange, this, &TextArea::onContentsChange);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextArea::updateHeight);
    // Selection made with the mouse or keys becomes the model's selection.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (applying_) return;
        userTouched_ = true;
        Q_EMIT editedByUser(value());
    });
}

void TextArea::applyBlockFormat() {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLayoutDirection(Qt::RightToLeft);
    const bool was = applying_;
    applying_ = true;
    all.mergeBlockFormat(block);
    QTextCursor c = textCursor();
    c.mergeBlockFormat(block);
    applying_ = was;
}

void TextArea::setMetrics(int textSize, int hintSize, int minLines, int maxLines) {
    textSize_ = textSize;
    hintSize_ = hintSize;
    minLines_ = minLines;
    maxLines_ = maxLines;
    QFont f = arabicFont(textSize, QFont::Medium);
    setFont(f);
    document()->setDefaultFont(f);
    updateHeight();
}

int TextArea::linesShown() const {
    const qreal lineHeight = textSize_ * 1.45;
    const qreal docHeight = document()->size().height() - 20;
    return std::clamp(int(std::ceil(docHeight / lineHeight - 0.01)), minLines_, maxLines_);
}

void TextArea::updateHeight() {
    const qreal lineHeight = textSize_ * 1.45;
    setFixedHeight(qCeil(linesShown() * lineHeight + 20));
}

void TextArea::applyChange(const TextChange& change, const TextValue& value) {
    applying_ = true;
    QTextCursor c(document());
    c.setPosition(change.start);
    c.setPosition(change.start + change.removed, QTextCursor::KeepAnchor);
    if (change.inserted.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(change.inserted);
    QTextCursor caret(document());
    caret.setPosition(std::clamp(value.selectionEnd, 0, document()->characterCount() - 1));
    setTextCursor(caret);
    ensureCursorVisible();
    applying_ = false;
}

TextValue TextArea::value() const {
    const QTextCursor c = textCursor();
    TextValue v;
    v.text = toPlainText();
    if (userTouched_ || !v.text.isEmpty()) {
        v.selectionStart = c.selectionStart();
        v.selectionEnd = c.selectionEnd();
    }
    return v;
}

void TextArea::onContentsChange(int, int, int) {
    if (applying_) return;
    userTouched_ = true;
    Q_EMIT editedByUser(value());
}

void TextArea::paintEvent(QPaintEvent* event) {
    if (document()->isEmpty()) {
        // The hint has its own weight and size.
        QPainter p(viewport());
        p.setFont(arabicFont(hintSize_, QFont::Normal));
        p.setPen(palette().color(QPalette::PlaceholderText));
        const QRect r = viewport()->rect().adjusted(10, 10, -10, -10);
        p.drawText(r, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, hint());
        QTextEdit::paintEvent(event);
        return;
    }
    QTextEdit::paintEvent(event);
}

// ---------------------------------------------------------------- TopBar

TopBar::TopBar(const QString& logoPath, Actions actions, QWidget* parent)
    : QFrame(parent), actions_(std::move(actions)), logo_(logoPath) {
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

void TextCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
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
                connect(button, &QToolButton::clicked, this,
                        [this, button] { showDialectMenu(button); });
                break;
            case TopBarControl::PlansMenu:
                connect(button, &QToolButton::clicked, this,
                        [this, button] { showPlansMenu(button); });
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
        QPixmap scaled = logo_.scaled(QSize(m.logoSize, m.logoSize) * dpr, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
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
