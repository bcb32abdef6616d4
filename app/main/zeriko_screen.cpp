#include "zeriko_screen.h"

#include "action_button.h"
#include "choice_dialog.h"
#include "icons.h"
#include "info_dialog.h"
#include "keyboard_panel.h"
#ifdef Q_OS_LINUX
#include "native_key_clicks.h"
#endif
#include "login_dialog.h"
#include "question_dialog.h"
#include "reset_dialog.h"
#include "status_line.h"
#include "text_area.h"
#include "theme.h"
#include "top_bar.h"
#include "zeriko_screen_state.h"

#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zeriko {

ZerikoScreen::ZerikoScreen(bool isSignedIn, const QString& assetDir, NextFrame nextFrame, QWidget* parent)
    : QWidget(parent), state_(new ZerikoScreenState(isSignedIn, this)), nextFrame_(std::move(nextFrame)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildTopBar(assetDir);
    outer->addWidget(topBar_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    QPalette bodyPalette = scroll_->palette();
    bodyPalette.setColor(QPalette::Window, QColor::fromRgba(kBodyColor));
    scroll_->setPalette(bodyPalette);
    scroll_->viewport()->setAutoFillBackground(true);
    scroll_->viewport()->setPalette(bodyPalette);
    outer->addWidget(scroll_, 1);

    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setSpacing(0);
    scroll_->setWidget(content_);
    // setWidget turns filling on; the viewport already paints the same colour.
    content_->setAutoFillBackground(false);

    buildTextCard();
    contentLayout_->addWidget(textCard_);
    gapAfterText_ = new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed);
    contentLayout_->addItem(gapAfterText_);
    buildActionButtons();
    contentLayout_->addWidget(actionRows_);
    status_ = new StatusLine(content_);
    contentLayout_->addWidget(status_);
    contentLayout_->addSpacing(6);
    panel_ = new KeyboardPanel([this](const KeyboardButtonSpec& key) { onKey(key); }, content_);
    contentLayout_->addWidget(panel_);
    contentLayout_->addStretch(1);
    buildNotice();
    connectState();
    state_->loadDialectPreference();

#ifdef Q_OS_LINUX
    nativeClicks_ = std::make_unique<NativeKeyClicks>(this);
#endif
    kind_ = layoutFor(width());
    applyLayout();
    applyFlags();
    // The first frame is followed by the window being shown; while the window
    // manager maps it, draw the keys so the first paint only copies them.
    QPointer<ZerikoScreen> self(this);
    nextFrame_([self] {
        if (self) self->panel_->prerenderKeys();
    });
}

void ZerikoScreen::buildTopBar(const QString& assetDir) {
    TopBar::Actions actions;
    actions.about = [this] { state_->showAboutDialog(); };
    actions.logIn = [this] { state_->showLoginDialog(); };
    actions.logOut = [this] { state_->signOut(); };
    actions.dialect = [this](const QString& code) { state_->setDialect(code); };
    actions.plans = [this](const QString& value) {
        if (value == QLatin1String("status"))
            state_->showAccountStatusDialog();
        else if (value == QLatin1String("portal"))
            state_->openSubscriptionPortal();
        else
            state_->chooseCurrencyAndPurchase(value);
    };
    topBar_ = new TopBar(assetDir + QStringLiteral("/app_logo.png"), std::move(actions), this);
}

void ZerikoScreen::buildTextCard() {
    textCard_ = new TextCard(content_);
    textCard_->setObjectName(QStringLiteral("textCard"));
    auto* cardLayout = new QHBoxLayout(textCard_);
    cardLayout->setContentsMargins(0, 0, 4, 0);
    textArea_ = new TextArea(textCard_);
    // The card paints the white; the text area stays transparent over it.
    textArea_->setAutoFillBackground(false);
    textArea_->viewport()->setAutoFillBackground(false);
    deviceKeyboard_ = new QToolButton(textCard_);
    deviceKeyboard_->setFocusPolicy(Qt::NoFocus);
    deviceKeyboard_->setAutoRaise(true);
    deviceKeyboard_->setFont(theme::iconFont(24));
    deviceKeyboard_->setFixedSize(40, 40);
    connect(deviceKeyboard_, &QToolButton::clicked, this, [this] { state_->toggleDeviceKeyboard(); });
    cardLayout->addWidget(textArea_, 1);
    cardLayout->addWidget(deviceKeyboard_, 0, Qt::AlignTop);
}

void ZerikoScreen::buildActionButtons() {
    actionRows_ = new QWidget(content_);
    auto* grid = new QGridLayout(actionRows_);
    grid->setContentsMargins(0, 0, 0, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    micButton_ = new ActionButton(actionRows_);
    copyButton_ = new ActionButton(actionRows_);
    listenButton_ = new ActionButton(actionRows_);
    diacritizeButton_ = new ActionButton(actionRows_);
    grid->addWidget(micButton_, 0, 0);
    grid->addWidget(copyButton_, 0, 1);
    grid->addWidget(listenButton_, 1, 0);
    grid->addWidget(diacritizeButton_, 1, 1);
    connect(micButton_, &QAbstractButton::clicked, this, [this] { state_->toggleRecording(); });
    connect(copyButton_, &QAbstractButton::clicked, this, [this] { state_->copyText(); });
    connect(listenButton_, &QAbstractButton::clicked, this, [this] { state_->speakText(); });
    connect(diacritizeButton_, &QAbstractButton::clicked, this, [this] { state_->processText(); });
}

void ZerikoScreen::buildNotice() {
    notice_ = new QLabel(this);
    // Notices may carry a server's text: never rendered as rich text.
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->hide();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
}

void ZerikoScreen::connectState() {
    connect(state_, &ZerikoScreenState::textChanged, textArea_, &TextArea::applyChange);
    connect(textArea_, &TextArea::editedByUser, state_, &ZerikoScreenState::setTextFromView);
    connect(state_, &ZerikoScreenState::flagsChanged, this, &ZerikoScreen::applyFlags);
    connect(state_, &ZerikoScreenState::notice, this, &ZerikoScreen::showNotice);
    connect(state_, &ZerikoScreenState::textFocusRequested, this, [this](bool focus) {
        if (!focus) {
            textArea_->clearFocus();
            return;
        }
        QPointer<ZerikoScreen> self(this);
        nextFrame_([self] {
            if (self) self->textArea_->setFocus(Qt::OtherFocusReason);
        });
    });
    state_->setPresenter(this);
}

void ZerikoScreen::showLoginDialog(LoginDialogModel& model) {
    LoginDialog::show(model, this);
}

void ZerikoScreen::showResetDialog(ResetDialogModel& model) {
    ResetDialog::show(model, this);
}

void ZerikoScreen::showQuestion(QuestionDialogModel& model) {
    QuestionDialog::show(model, this);
}

void ZerikoScreen::showInfo(InfoDialogModel& model) {
    InfoDialog::show(model, this);
}

void ZerikoScreen::showChoice(ChoiceDialogModel& model) {
    ChoiceDialog::show(model, this);
}

// The state goes first: a flow resuming later finds it gone and leaves the
// half-destroyed screen alone.
ZerikoScreen::~ZerikoScreen() {
    delete state_;
}

ZerikoScreenState* ZerikoScreen::state() const {
    return state_;
}

QList<ActionButton*> ZerikoScreen::actionButtons() const {
    return {micButton_, copyButton_, listenButton_, diacritizeButton_};
}

void ZerikoScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const LayoutKind kind = layoutFor(event->size().width());
    if (kind != kind_ || !laidOut_) {
        kind_ = kind;
        applyLayout();
    }
    // Content at most 1050 wide, centred.
    const LayoutMetrics m = metricsFor(kind_);
    const int available = scroll_->viewport()->width();
    const int side = std::max(m.bodyMargin, (available - kMaxContentWidth) / 2);
    contentLayout_->setContentsMargins(side, m.bodyMargin, side, m.bodyMargin);
    placeNotice();
}

void ZerikoScreen::applyLayout() {
    laidOut_ = true;
    const LayoutMetrics m = metricsFor(kind_);
    const ScreenFlags& f = state_->flags();
    textArea_->setMetrics(m.textSize, m.hintSize, m.minLines, m.maxLines);
    deviceKeyboard_->setVisible(m.deviceKeyboardButton);
    actionRows_->setVisible(m.actionButtons);
    gapAfterText_->changeSize(0, m.gapAfterText, QSizePolicy::Minimum, QSizePolicy::Fixed);
    contentLayout_->invalidate();
    status_->setLook(statusLook(f), m.statusTextSize);
    panel_->setLayoutKind(kind_, f);
    topBar_->update(kind_, f);
}

void ZerikoScreen::applyFlags() {
    const ScreenFlags& f = state_->flags();
    topBar_->update(kind_, f);
    status_->setLook(statusLook(f), metricsFor(kind_).statusTextSize);
    micButton_->setLook(microphoneButtonLook(f));
    copyButton_->setLook(copyButtonLook());
    listenButton_->setLook(listenButtonLook(f));
    diacritizeButton_->setLook(diacritizeButtonLook(f));
    const DeviceKeyboardLook dk = deviceKeyboardLook(f.useDeviceKeyboard);
    deviceKeyboard_->setText(QString(QChar(dk.icon)));
    deviceKeyboard_->setToolTip(dk.tooltip);
    deviceKeyboard_->setAccessibleName(dk.tooltip);
    panel_->updateFlags(f);
}

void ZerikoScreen::onKey(const KeyboardButtonSpec& key) {
    switch (key.action) {
        case KeyAction::Insert:
            state_->insertText(key.text);
            break;
        case KeyAction::Backspace:
            state_->backspace();
            break;
        case KeyAction::Enter:
            state_->handleEnter();
            break;
        case KeyAction::Clear:
            state_->clearText();
            break;
        case KeyAction::Copy:
            state_->copyText();
            break;
        case KeyAction::Listen:
            state_->speakText();
            break;
        case KeyAction::Diacritize:
            state_->processText();
            break;
        case KeyAction::Microphone:
            state_->toggleRecording();
            break;
    }
}

void ZerikoScreen::showNotice(const QString& text, QRgb background) {
    const QColor bg = background ? QColor::fromRgba(background) : QColor(0xFF323232);
    notice_->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;border-radius:4px;"
                                          "padding:14px 16px;font-size:14px}")
                               .arg(bg.name()));
    notice_->setText(text);
    notice_->setProperty("noticeBackground", QVariant::fromValue(background));
    placeNotice();
    notice_->show();
    notice_->raise();
    noticeTimer_->start(kNoticeMs);
}

void ZerikoScreen::placeNotice() {
    const int width = std::min(this->width() - 24, 640);
    notice_->setFixedWidth(std::max(width, 100));
    notice_->adjustSize();
    notice_->move((this->width() - notice_->width()) / 2, height() - notice_->height() - 12);
}

}  // namespace zeriko
