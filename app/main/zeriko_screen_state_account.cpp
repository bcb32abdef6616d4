// The account flows of the screen: the account status, purchases and the
// subscription portal from the Plans menu, and the About dialog with its
// prepared e-mails.

#include "zeriko_screen_state.h"

#include "about_content.h"
#include "dialog_models.h"
#include "screen_presenter.h"

#include "../services/app_settings.h"
#include "../services/billing_service.h"
#include "../services/exceptions.h"
#include "../services/firebase_auth_service.h"
#include "../services/mail_link.h"
#include "../services/platform_plugins.h"
#include "../services/waits.h"
#include "../services/window_focus_service.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace zeriko {

QCoro::Task<> ZerikoScreenState::showAccountStatusDialog() {
    QPointer<ZerikoScreenState> self(this);
    try {
        auto loading = BillingService::getAccountStatus();
        const nlohmann::json status = co_await loading;
        auto focusing = takeFocusForDialog();
        co_await focusing;
        if (self && screenShown()) {
            const auto member = [&status](const char* name) -> const nlohmann::json* {
                const auto it = status.find(name);
                return it == status.end() ? nullptr : &*it;
            };
            InfoDialogModel dialog;
            dialog.title = QStringLiteral("Account / الحساب");
            dialog.closeLabel = QStringLiteral("Close / إغلاق");
            dialog.contentWidth = 480;
            // The durations are isolated like the counts: after an Arabic
            // label, "4h 30m 0s" would otherwise lose its 4 to the Arabic run.
            dialog.lines = {
                {QStringLiteral("Plan / الخطة: ") + memberText(status, "plan").value_or(QString()).toUpper(),
                 true},
                {{}, false, true},
                {QStringLiteral("Included remaining / المتبقي الشهري: ") +
                 leftToRight(formatSeconds(member("includedRemainingSeconds")))},
                {QStringLiteral("Extra hours / الساعات الإضافية: ") +
                 leftToRight(formatSeconds(member("extraSeconds")))},
                {QStringLiteral("Total remaining / إجمالي المتبقي: ") +
                 leftToRight(formatSeconds(member("totalRemainingSeconds")))},
                {{}, false, true},
                {QStringLiteral("Monthly reading characters / أحرف القراءة الشهرية: ") +
                 formatCharacters(member("includedTextRemainingCharacters"))},
                {QStringLiteral("Extra reading characters / أحرف القراءة الإضافية: ") +
                 formatCharacters(member("extraTextCharacters"))},
                {QStringLiteral("Total reading characters / إجمالي أحرف القراءة: ") +
                 formatCharacters(member("totalTextRemainingCharacters"))},
                {QStringLiteral("Subscription status / حالة الاشتراك: ") +
                 memberText(status, "subscriptionStatus").value_or(QStringLiteral("—"))},
            };
            presenter_->showInfo(dialog);
            auto closing = qCoro(&dialog, &InfoDialogModel::closed);
            co_await closing;
        }
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    auto unfocusing = giveFocusBack(self);
    co_await unfocusing;
}

QCoro::Task<> ZerikoScreenState::chooseCurrencyAndPurchase(QString code) {
    QPointer<ZerikoScreenState> self(this);
    QString currency;
    try {
        auto focusing = takeFocusForDialog();
        co_await focusing;
        if (self && screenShown()) {
            ChoiceDialogModel chooser;
            chooser.title = QStringLiteral("Choose currency / اختر العملة");
            chooser.options = {
                {QStringLiteral("USD – US Dollar / دولار أمريكي"), QStringLiteral("usd")},
                {QStringLiteral("EUR – Euro / يورو"), QStringLiteral("eur")},
                {QStringLiteral("SEK – Swedish krona / كرونة سويدية"), QStringLiteral("sek")},
                {QStringLiteral("SAR – Saudi riyal / ريال سعودي"), QStringLiteral("sar")},
                {QStringLiteral("AED – UAE dirham / درهم إماراتي"), QStringLiteral("aed")},
                {QStringLiteral("EGP – Egyptian pound / جنيه مصري"), QStringLiteral("egp")},
            };
            presenter_->showChoice(chooser);
            auto choosing = qCoro(&chooser, &ChoiceDialogModel::closed);
            co_await choosing;
            currency = chooser.chosen();
        }
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    auto unfocusing = giveFocusBack(self);
    co_await unfocusing;
    if (currency.isEmpty() || !self || !screenShown()) co_return;
    if (code == QLatin1String("plus") || code == QLatin1String("pro")) {
        auto buying = openCheckout(code, currency);
        co_await buying;
    } else {
        auto buying = openTopUp(code, currency);
        co_await buying;
    }
}

QCoro::Task<> ZerikoScreenState::reportBillingPage(QCoro::Task<> opening, QString success) {
    QPointer<ZerikoScreenState> self(this);
    try {
        co_await opening;
        if (self && screenShown() && !success.isEmpty()) Q_EMIT notice(success, 0);
    } catch (const std::exception& e) {
        if (self && screenShown()) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
}

QCoro::Task<> ZerikoScreenState::openCheckout(QString plan, QString currency) {
    auto reporting = reportBillingPage(BillingService::openCheckout(plan, currency),
                                       QStringLiteral("Betalningssidan öppnades i webbläsaren"));
    co_await reporting;
}

QCoro::Task<> ZerikoScreenState::openTopUp(QString pack, QString currency) {
    // Reading-character packs open the same page; the text is the same for all.
    auto reporting =
        reportBillingPage(BillingService::openTopUp(pack, currency),
                          QStringLiteral("The payment page for extra hours opened in the browser / "
                                         "تم فتح صفحة الدفع للساعات الإضافية في المتصفح"));
    co_await reporting;
}

QCoro::Task<> ZerikoScreenState::openSubscriptionPortal() {
    // The window is minimized and the portal open: nothing to say.
    auto reporting = reportBillingPage(BillingService::openPortal(), QString());
    co_await reporting;
}

QCoro::Task<> ZerikoScreenState::showAboutDialog() {
    QPointer<ZerikoScreenState> self(this);
    try {
        auto focusing = takeFocusForDialog();
        co_await focusing;
        if (self && screenShown()) {
            InfoDialogModel dialog;
            fillAboutDialog(dialog, app_settings::supportEmailAddress(), app_settings::websiteAddress());
            // An action closes the dialog first, then runs once it is gone.
            int action = -1;
            QObject::connect(&dialog, &InfoDialogModel::actionRequested, &dialog,
                             [&dialog, &action](int requested) {
                                 action = requested;
                                 dialog.close();
                             });
            presenter_->showInfo(dialog);
            auto closing = qCoro(&dialog, &InfoDialogModel::closed);
            co_await closing;
            if (self && action == kSupportAction) {
                auto mailing = openSupportEmail(dialog);
                co_await mailing;
            } else if (self && action == kRateAction) {
                auto mailing = openRatingEmail(dialog);
                co_await mailing;
            }
        }
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    auto unfocusing = giveFocusBack(self);
    co_await unfocusing;
}

QCoro::Task<> ZerikoScreenState::openSupportEmail(InfoDialogModel& dialog) {
    auto mailing = openPreparedEmail(
        dialog, QStringLiteral("Nuqtara support request"),
        QStringLiteral(
            "Please describe the problem / يرجى وصف المشكلة:\n\nApp version:\nWindows version:\n"));
    co_await mailing;
}

QCoro::Task<> ZerikoScreenState::openRatingEmail(InfoDialogModel& dialog) {
    auto mailing = openPreparedEmail(dialog, QStringLiteral("Nuqtara app feedback"),
                                     QStringLiteral("Rating (1–5): \n\nFeedback:\n"));
    co_await mailing;
}

QCoro::Task<> ZerikoScreenState::openPreparedEmail(InfoDialogModel& dialog, QString subject, QString body) {
    dialog.close();
    QPointer<ZerikoScreenState> self(this);
    const QString address = app_settings::supportEmailAddress();
    bool opened = false;
    try {
        auto unfocusing = window_focus_service::setFocusable(false);
        co_await unfocusing;
        auto minimizing = window_focus_service::minimize();
        co_await minimizing;
        auto settling = waitAtLeast(std::chrono::milliseconds(200));
        co_await settling;
        opened = platform_plugins::openExternally(mail_link::mailto(address, subject, body));
    } catch (const std::exception&) {
        // The host refused the window change: the mail program was not asked.
    }
    if (!opened && self && screenShown())
        Q_EMIT notice(QStringLiteral("Could not open the email app. Contact ") + address, 0);
}

}  // namespace zeriko
