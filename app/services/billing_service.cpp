#include "billing_service.h"

#include "app_settings.h"
#include "backend_client.h"
#include "exceptions.h"
#include "firebase_auth_service.h"
#include "platform_plugins.h"
#include "waits.h"
#include "window_focus_service.h"

#include <QUrl>

namespace zeriko {

QCoro::Task<nlohmann::json> BillingService::getAccountStatus() {
    auto sending = backend_client::sendAuthorized("GET", QStringLiteral("/v1/account/status"),
                                                  [](http_client::Request&) {});
    const http_client::Response response = co_await sending;
    const nlohmann::json value = backend_client::decoded(response);
    if (!response.ok() || !value.is_object())
        throw ReadableError(QStringLiteral("Account status could not be loaded"));
    co_return value;
}

namespace {

// One billing page: where to ask, what to read, and what to say when it fails.
struct PageKind {
    const char* path;
    const char* addressMember;
    QString refused, noAddress, notOpened;
};

const PageKind& checkoutPage() {
    static const PageKind kind{"/v1/billing/checkout", "checkoutUrl",
                               QStringLiteral("Betalningssidan kunde inte skapas"),
                               QStringLiteral("Backend returnerade ingen betalningsadress"),
                               QStringLiteral("Betalningssidan kunde inte öppnas")};
    return kind;
}

const PageKind& topUpPage() {
    static const PageKind kind{"/v1/billing/topup", "checkoutUrl",
                               QStringLiteral("Betalningssidan för tilläggspaketet kunde inte skapas"),
                               checkoutPage().noAddress, checkoutPage().notOpened};
    return kind;
}

const PageKind& portalPage() {
    static const PageKind kind{"/v1/billing/portal", "portalUrl",
                               QStringLiteral("Subscription management could not be opened"),
                               QStringLiteral("Backend returned no portal address"),
                               QStringLiteral("Subscription management could not be opened")};
    return kind;
}

QCoro::Task<> openPage(const PageKind& kind, QByteArray body) {
    auto sending = backend_client::send("POST", QString::fromLatin1(kind.path), "application/json", body);
    const http_client::Response response = co_await sending;
    const nlohmann::json value = backend_client::decoded(response);
    if (!response.ok()) {
        const auto error = value.is_object() ? value.find("error") : value.end();
        throw ReadableError(error != value.end() && !error->is_null() ? jsonTextForm(*error) : kind.refused);
    }
    if (!value.is_object())
        throw TypeError(QStringLiteral("type '%1' is not a subtype of type 'Map<String, dynamic>'")
                            .arg(QString::fromLatin1(value.type_name())));
    const QString address = memberText(value, kind.addressMember).value_or(QString());
    if (address.isEmpty()) throw ReadableError(kind.noAddress);
    // The backend's answer decides what the browser is handed: only a web
    // page over TLS (plain http for a loopback backend), never a file, a
    // program's own scheme or a script.
    const QUrl url(address, QUrl::StrictMode);
    if (!app_settings::isWebAddress(url)) throw ReadableError(kind.notOpened);

    auto minimizing = window_focus_service::minimize();
    co_await minimizing;
    auto settling = waitAtLeast(std::chrono::milliseconds(150));
    co_await settling;
    if (!platform_plugins::openExternally(url)) throw ReadableError(kind.notOpened);
}

QByteArray codeAndCurrency(const char* codeName, const QString& code, const QString& currency) {
    nlohmann::ordered_json body;
    body[codeName] = code.toStdString();
    body["currency"] = currency.toStdString();
    return QByteArray::fromStdString(body.dump());
}

}  // namespace

QCoro::Task<> BillingService::openCheckout(QString plan, QString currency) {
    if (plan != QLatin1String("plus") && plan != QLatin1String("pro"))
        throw ReadableError(QStringLiteral("Ogiltigt abonnemang"));
    auto opening = openPage(checkoutPage(), codeAndCurrency("plan", plan, currency));
    co_await opening;
}

QCoro::Task<> BillingService::openTopUp(QString pack, QString currency) {
    static const QStringList packs{QStringLiteral("extra5"), QStringLiteral("extra10"),
                                   QStringLiteral("text25k"), QStringLiteral("text50k"),
                                   QStringLiteral("text100k")};
    if (!packs.contains(pack)) throw ReadableError(QStringLiteral("Ogiltigt tilläggspaket"));
    auto opening = openPage(topUpPage(), codeAndCurrency("pack", pack, currency));
    co_await opening;
}

QCoro::Task<> BillingService::openPortal() {
    auto opening = openPage(portalPage(), QByteArray());
    co_await opening;
}

qint64 accountInteger(const nlohmann::json* value) {
    if (!value || value->is_null()) return 0;
    bool ok = false;
    const qint64 n = jsonTextForm(*value).toLongLong(&ok);
    return ok ? n : 0;
}

QString formatSeconds(const nlohmann::json* value) {
    const qint64 s = accountInteger(value);
    const quint64 m = s < 0 ? quint64(-(s + 1)) + 1 : quint64(s);
    return QStringLiteral("%1%2h %3m %4s")
        .arg(s < 0 ? QStringLiteral("-") : QString())
        .arg(m / 3600)
        .arg(m % 3600 / 60)
        .arg(m % 60);
}

QString leftToRight(const QString& value) {
    return QChar(0x2066) + value + QChar(0x2069);
}

QString formatCharacters(const nlohmann::json* value) {
    const qint64 n = accountInteger(value);
    const QString digits = QString::number(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return leftToRight((n < 0 ? QStringLiteral("-") : QString()) + grouped);
}

}  // namespace zeriko
