#include "zeriko_screen_state.h"

#include "dialogs.h"

#include "../services/exceptions.h"
#include "../services/firebase_auth_service.h"
#include "../services/window_focus_service.h"
#include "../services/windows_keyboard_service.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QWidget>

namespace zeriko {

namespace keys = windows_keyboard_service;

ZerikoScreenState::ZerikoScreenState(bool isSignedIn, QObject* parent) : QObject(parent) {
    flags_.isSignedIn = isSignedIn;
}

void ZerikoScreenState::apply(const EditResult& edit) {
    text_ = edit.value;
    Q_EMIT textChanged(edit.change, text_);
}

void ZerikoScreenState::changeFlags(const std::function<void(ScreenFlags&)>& change) {
    change(flags_);
    Q_EMIT flagsChanged();
}

void ZerikoScreenState::insertText(const QString& text, bool sendToWindows) {
    if (sendToWindows) {
        if (text == QLatin1String(" "))
            keys::sendSpace();
        else
            keys::sendText(text);
    }
    apply(insertAtSelection(text_, text));
}

void ZerikoScreenState::backspace() {
    keys::sendBackspace();
    const EditResult edit = deleteBackward(text_);
    if (edit.changed) apply(edit);
}

void ZerikoScreenState::handleEnter() {
    keys::sendEnter();
    insertText(QStringLiteral("\n"), false);
}

void ZerikoScreenState::clearText() {
    keys::clearAll();
    apply(clearAll(text_));
}

QCoro::Task<> ZerikoScreenState::copyText() {
    const QString trimmed = text_.text.trimmed();
    if (trimmed.isEmpty()) {
        Q_EMIT notice(QStringLiteral("There is no text to copy / لا يوجد نص للنسخ"), 0);
        co_return;
    }
    QPointer<ZerikoScreenState> self(this);
    co_await keys::copyText(trimmed);
    if (!self) co_return;
    Q_EMIT notice(QStringLiteral("Text copied / تم نسخ النص"), 0);
}

void ZerikoScreenState::toggleDeviceKeyboard() {
    const bool on = !flags_.useDeviceKeyboard;
    changeFlags([on](ScreenFlags& f) { f.useDeviceKeyboard = on; });
    Q_EMIT textFocusRequested(on);
}

void ZerikoScreenState::setDialect(const QString& code) {
    changeFlags([&code](ScreenFlags& f) { f.dialect = code; });
}

QCoro::Task<> ZerikoScreenState::showLoginDialog() {
    QPointer<ZerikoScreenState> self(this);
    try {
        auto focusing = window_focus_service::setFocusable(true);
        co_await focusing;
        auto settling = QCoro::sleepFor(std::chrono::milliseconds(150));
        co_await settling;
        QPointer<QWidget> over = self && dialogParent_ ? dialogParent_() : nullptr;
        if (over && over->isVisible()) {
            QPointer<LoginDialog> dialog = new LoginDialog;
            auto running = dialog->exec(over);
            const bool signedIn = co_await running;
            if (dialog) dialog->parentWidget()->deleteLater();  // its scrim, with it
            if (signedIn && self && over && over->isVisible()) {
                changeFlags([](ScreenFlags& f) { f.isSignedIn = true; });
                Q_EMIT notice(QStringLiteral("You are now logged in"), 0);
            }
        }
    } catch (const std::exception&) {
        // Showing the dialog failed; the window still goes back to non-focusable.
    }
    try {
        auto unfocusing = window_focus_service::setFocusable(false);
        co_await unfocusing;
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
}

void ZerikoScreenState::signOut() {
    FirebaseAuthService::signOut();
    changeFlags([](ScreenFlags& f) { f.isSignedIn = false; });
}

void ZerikoScreenState::setTextFromView(const TextValue& value) { text_ = value; }

}  // namespace zeriko
