// Sign-in and sign-out: the login and reset dialogs shown through the
// presenter, the identity service called from here.

#include "zeriko_screen_state.h"

#include "dialog_models.h"
#include "screen_presenter.h"

#include "../services/exceptions.h"
#include "../services/firebase_auth_service.h"
#include "../services/http_client.h"
#include "../services/waits.h"
#include "../services/window_focus_service.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace zeriko {

QCoro::Task<> ZerikoScreenState::takeFocusForDialog() {
    auto focusing = window_focus_service::setFocusable(true);
    co_await focusing;
    auto settling = waitAtLeast(std::chrono::milliseconds(150));
    co_await settling;
}

QCoro::Task<> ZerikoScreenState::giveFocusBack(QPointer<ZerikoScreenState> self) {
    try {
        auto unfocusing = window_focus_service::setFocusable(false);
        co_await unfocusing;
    } catch (const std::exception& e) {
        if (self) Q_EMIT self->notice(userMessage(e), kErrorNoticeColor);
    }
}

bool ZerikoScreenState::screenShown() const {
    return presenter_ && presenter_->isShown();
}

QCoro::Task<> ZerikoScreenState::showLoginDialog() {
    // A second click within the wait would open a second dialog, and the
    // first to close would make the window non-focusable under the other.
    if (loginRunning_) co_return;
    loginRunning_ = true;
    QPointer<ZerikoScreenState> self(this);
    bool signedIn = false;
    try {
        auto focusing = takeFocusForDialog();
        co_await focusing;
        if (self && screenShown()) {
            LoginDialogModel dialog;
            presenter_->showLoginDialog(dialog);
            auto running = runLoginDialog(dialog);
            signedIn = co_await running;
        }
    } catch (const std::exception&) {
        // Showing the dialog failed; the window still goes back to non-focusable.
    }
    if (signedIn && self && screenShown()) {
        changeFlags([](ScreenFlags& f) { f.isSignedIn = true; });
        Q_EMIT notice(QStringLiteral("You are now logged in"), 0);
    }
    auto unfocusing = giveFocusBack(self);
    co_await unfocusing;
    if (self) loginRunning_ = false;
}

QCoro::Task<bool> ZerikoScreenState::runLoginDialog(LoginDialogModel& dialog) {
    using Request = LoginDialogModel::Request;
    QPointer<ZerikoScreenState> self(this);
    for (;;) {
        auto asking = qCoro(&dialog, &LoginDialogModel::requested);
        const Request request = co_await asking;
        if (!self) co_return false;
        if (request == Request::Cancel) {
            dialog.close();
            co_return false;
        }
        if (dialog.busy()) continue;
        if (request == Request::ResetPassword) {
            auto resetting = runResetDialog(dialog.email.trimmed());
            co_await resetting;
            if (!self) co_return false;
            continue;
        }
        dialog.setBusy(true);
        dialog.setError(QString());
        // Cancel while the request runs drops it: a server that never
        // answers must not hold the keyboard.
        auto cancel = std::make_shared<http_client::Cancellation>();
        QObject::connect(&dialog, &LoginDialogModel::requested, cancel.get(), [c = cancel.get()](Request r) {
            if (r == Request::Cancel) c->cancel();
        });
        QString failure;
        try {
            auto signingIn = request == Request::CreateAccount
                                 ? FirebaseAuthService::signUp(dialog.email, dialog.password, cancel)
                                 : FirebaseAuthService::signIn(dialog.email, dialog.password, cancel);
            co_await signingIn;
        } catch (const std::exception& e) {
            failure = userMessage(e);
        }
        if (!self) co_return false;
        if (cancel->isCancelled() || failure.isNull()) {
            dialog.close();
            co_return !cancel->isCancelled();
        }
        dialog.setBusy(false);
        dialog.setError(failure);
    }
}

QCoro::Task<> ZerikoScreenState::runResetDialog(QString email) {
    using Request = ResetDialogModel::Request;
    QPointer<ZerikoScreenState> self(this);
    if (!screenShown()) co_return;
    ResetDialogModel dialog;
    dialog.email = email;
    presenter_->showResetDialog(dialog);
    for (;;) {
        auto asking = qCoro(&dialog, &ResetDialogModel::requested);
        const Request request = co_await asking;
        if (!self) co_return;
        if (request == Request::Close) break;
        if (dialog.busy() || dialog.sent()) continue;
        dialog.setState(true, false, QString());
        // Closing while the request runs drops its answer.
        auto cancel = std::make_shared<http_client::Cancellation>();
        QObject::connect(&dialog, &ResetDialogModel::requested, cancel.get(), [c = cancel.get()](Request r) {
            if (r == Request::Close) c->cancel();
        });
        QString failure;
        try {
            auto sending = FirebaseAuthService::sendPasswordResetEmail(dialog.email, cancel);
            co_await sending;
        } catch (const std::exception& e) {
            failure = userMessage(e);
        }
        if (!self || cancel->isCancelled()) break;
        dialog.setState(false, failure.isNull(), failure);
    }
    dialog.close();
}

void ZerikoScreenState::signOut() {
    FirebaseAuthService::signOut();
    changeFlags([](ScreenFlags& f) { f.isSignedIn = false; });
}

}  // namespace zeriko
