#include "dialogs.h"

#include "icons.h"
#include "theme.h"

#include "../services/exceptions.h"
#include "../services/firebase_auth_service.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zeriko {
namespace {

constexpr QRgb kTeal = 0xFF00796B;
constexpr QRgb kErrorRed = 0xFFD32F2F;

// Password characters are shown as "•".
class BulletStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(theme::arabicFont(15, QFont::Medium));
    b->setStyleSheet(QStringLiteral("QPushButton{color:#00796B;border:none;padding:8px 12px;border-radius:18px}"
                                    "QPushButton:hover{background:rgba(0,121,107,20)}"
                                    "QPushButton:disabled{color:rgba(0,0,0,90)}"));
    return b;
}

QLabel* title(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(theme::arabicFont(22, QFont::Normal));
    return l;
}

QLabel* makeErrorLine(QWidget* parent, Qt::Alignment alignment) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(alignment);
    l->setFont(theme::arabicFont(14));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(kErrorRed));
    l->setPalette(p);
    l->hide();
    return l;
}

QWidget* card(QWidget* dialog, int contentWidth) {
    dialog->setAutoFillBackground(false);
    dialog->setAttribute(Qt::WA_StyledBackground, true);
    dialog->setObjectName(QStringLiteral("dialogCard"));
    dialog->setStyleSheet(QStringLiteral("#dialogCard{background:white;border-radius:24px}"));
    dialog->setFixedWidth(contentWidth + 48);
    return dialog;
}

}  // namespace

// --- ModalScrim

ModalScrim::ModalScrim(QWidget* card, bool closeOnOutsideClick, QWidget* parent)
    : QWidget(parent), card_(card), closeOnOutsideClick_(closeOnOutsideClick) {
    card_->setParent(this);
    // The card grows and shrinks with its content (an error line, the sent
    // state); the scrim keeps it sized and centred.
    card_->installEventFilter(this);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
}

QCoro::Task<bool> ModalScrim::run() {
    open_ = true;
    placeCard();
    show();
    raise();
    card_->show();
    auto closing = qCoro(this, &ModalScrim::closed);
    const bool result = co_await closing;
    co_return result;
}

void ModalScrim::close(bool result) {
    if (!open_) return;
    open_ = false;
    hide();
    Q_EMIT closed(result);
}

void ModalScrim::placeCard() {
    card_->adjustSize();
    card_->move((width() - card_->width()) / 2, std::max(8, (height() - card_->height()) / 2));
}

void ModalScrim::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void ModalScrim::mousePressEvent(QMouseEvent* event) {
    // Modal: clicks never reach the screen below.
    event->accept();
    if (closeOnOutsideClick_ && !card_->geometry().contains(event->position().toPoint())) close(false);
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

// --- Spinner and BusyButton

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

void Spinner::showEvent(QShowEvent*) { turn_->start(); }
void Spinner::hideEvent(QHideEvent*) { turn_->stop(); }

BusyButton::BusyButton(const QString& text, QWidget* parent) : QPushButton(text, parent), label_(text) {
    setCursor(Qt::PointingHandCursor);
    setFont(theme::arabicFont(15, QFont::Medium));
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral("QPushButton{background:#00796B;color:white;border:none;border-radius:20px;padding:8px 20px}"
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

QLineEdit* makeField(const QString& label, char16_t icon, QWidget* card, QWidget** row) {
    auto* box = new QWidget(card);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setFont(theme::arabicFont(13));
    v->addWidget(caption);
    auto* line = new QHBoxLayout;
    auto* glyph = new QLabel(QString(QChar(icon)), box);
    glyph->setFont(theme::iconFont(22));
    line->addWidget(glyph);
    auto* field = new QLineEdit(box);
    field->setFont(theme::arabicFont(16));
    field->setMinimumHeight(40);
    field->setAccessibleName(label);
    caption->setBuddy(field);
    line->addWidget(field, 1);
    v->addLayout(line);
    if (row) *row = box;
    return field;
}

// --- LoginDialog

LoginDialog::LoginDialog(QWidget* parent) : QWidget(parent) {
    card(this, 360);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(12);
    v->addWidget(title(QStringLiteral("Log in"), this));
    email_ = makeField(QStringLiteral("E-mail"), icons::kMailOutline, this, nullptr);
    v->addWidget(email_->parentWidget());
    password_ = makeField(QStringLiteral("Password"), icons::kLockOutline, this, nullptr);
    password_->setEchoMode(QLineEdit::Password);
    static BulletStyle* bullets = new BulletStyle;
    password_->setStyle(bullets);
    v->addWidget(password_->parentWidget());
    forgot_ = textButton(QStringLiteral("Forgot password? / نسيت كلمة المرور؟"), this);
    auto* forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);
    forgotRow->addWidget(forgot_);
    v->addLayout(forgotRow);
    error_ = makeErrorLine(this, Qt::AlignLeft);
    v->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = textButton(QStringLiteral("cancel"), this);
    create_ = textButton(QStringLiteral("Create account"), this);
    logIn_ = new BusyButton(QStringLiteral("Log in"), this);
    actions->addWidget(cancel_);
    actions->addWidget(create_);
    actions->addWidget(logIn_);
    v->addLayout(actions);

    // Enter signs in from the password field only.
    connect(password_, &QLineEdit::returnPressed, this, [this] { submit(false); });
    connect(logIn_, &QPushButton::clicked, this, [this] { submit(false); });
    connect(create_, &QPushButton::clicked, this, [this] { submit(true); });
    connect(forgot_, &QPushButton::clicked, this, [this] { resetPassword(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (scrim_) scrim_->close(false);
    });
    for (QPushButton* b : {forgot_, cancel_, create_, static_cast<QPushButton*>(logIn_)}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

QCoro::Task<bool> LoginDialog::exec(QWidget* over) {
    scrim_ = new ModalScrim(this, false, over);
    email_->setFocus(Qt::OtherFocusReason);
    QPointer<ModalScrim> scrim = scrim_;
    auto running = scrim->run();
    const bool result = co_await running;
    co_return result;
}

void LoginDialog::setBusy(bool busy) {
    busy_ = busy;
    forgot_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    create_->setEnabled(!busy);
    logIn_->setBusy(busy);
}

QCoro::Task<> LoginDialog::submit(bool createAccount) {
    if (busy_) co_return;
    setBusy(true);
    error_->hide();
    error_->clear();
    QPointer<LoginDialog> self(this);
    const QString email = email_->text();
    const QString password = password_->text();
    QString failure;
    try {
        auto request = createAccount ? FirebaseAuthService::signUp(email, password)
                                     : FirebaseAuthService::signIn(email, password);
        co_await request;
    } catch (const std::exception& e) {
        failure = userMessage(e);
    }
    if (!self) co_return;
    if (failure.isNull()) {
        if (scrim_ && scrim_->isOpen()) scrim_->close(true);
        co_return;
    }
    setBusy(false);
    error_->setText(failure);
    error_->show();
}

QCoro::Task<> LoginDialog::resetPassword() {
    if (busy_ || !scrim_) co_return;
    QPointer<LoginDialog> self(this);
    auto* reset = new ResetDialog(email_->text().trimmed());
    reset_ = reset;
    auto running = reset->exec(scrim_->parentWidget());
    co_await running;
    if (self) email_->setFocus(Qt::OtherFocusReason);
}

// --- ResetDialog

ResetDialog::ResetDialog(const QString& email, QWidget* parent) : QWidget(parent) {
    card(this, 380);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(12);
    v->addWidget(title(QStringLiteral("Reset password / إعادة تعيين كلمة المرور"), this));
    prompt_ = new QLabel(QStringLiteral("Enter your account e-mail address.\nأدخل البريد الإلكتروني المرتبط بحسابك."), this);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    prompt_->setFont(theme::arabicFont(15));
    v->addWidget(prompt_);
    email_ = makeField(QStringLiteral("E-mail / البريد الإلكتروني"), icons::kMailOutline, this, &emailRow_);
    email_->setText(email);
    v->addWidget(emailRow_);
    confirmation_ = new QLabel(
        QStringLiteral("If an account exists for this e-mail, a password reset link has been sent.\n\n"
                       "إذا كان هناك حساب مرتبط بهذا البريد، فقد تم إرسال رابط لإعادة تعيين كلمة المرور."),
        this);
    confirmation_->setAlignment(Qt::AlignCenter);
    confirmation_->setWordWrap(true);
    confirmation_->setFont(theme::arabicFont(15));
    confirmation_->hide();
    v->addWidget(confirmation_);
    error_ = makeErrorLine(this, Qt::AlignCenter);
    v->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_ = textButton(QStringLiteral("Cancel / إلغاء"), this);
    send_ = new BusyButton(QStringLiteral("Send reset link / إرسال الرابط"), this);
    actions->addWidget(close_);
    actions->addWidget(send_);
    v->addLayout(actions);
    connect(email_, &QLineEdit::returnPressed, this, [this] { sendResetEmail(); });
    connect(send_, &QPushButton::clicked, this, [this] { sendResetEmail(); });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (scrim_) scrim_->close(false);
    });
    close_->setAutoDefault(false);
    send_->setAutoDefault(false);
}

QCoro::Task<> ResetDialog::exec(QWidget* over) {
    scrim_ = new ModalScrim(this, true, over);
    email_->setFocus(Qt::OtherFocusReason);
    QPointer<ModalScrim> scrim = scrim_;
    auto running = scrim->run();
    co_await running;
    // Closed, perhaps while a request runs: its answer is dropped.
    if (scrim) scrim->deleteLater();
}

void ResetDialog::refresh() {
    email_->setEnabled(!busy_);
    close_->setEnabled(!busy_);
    close_->setText(sent_ ? QStringLiteral("Close / إغلاق") : QStringLiteral("Cancel / إلغاء"));
    prompt_->setVisible(!sent_);
    emailRow_->setVisible(!sent_);
    confirmation_->setVisible(sent_);
    send_->setVisible(!sent_);
    send_->setBusy(busy_);
}

QCoro::Task<> ResetDialog::sendResetEmail() {
    if (busy_ || sent_) co_return;
    busy_ = true;
    error_->hide();
    refresh();
    QPointer<ResetDialog> self(this);
    QString failure;
    try {
        auto request = FirebaseAuthService::sendPasswordResetEmail(email_->text());
        co_await request;
    } catch (const std::exception& e) {
        failure = userMessage(e);
    }
    if (!self || !scrim_ || !scrim_->isOpen()) co_return;
    busy_ = false;
    if (failure.isNull()) {
        sent_ = true;
    } else {
        error_->setText(failure);
        error_->show();
    }
    refresh();
}

}  // namespace zeriko
