#include "billing_service.h"

#include "backend_client.h"
#include "exceptions.h"
#include "firebase_auth_service.h"

#include <cstdlib>

namespace zeriko {

QCoro::Task<nlohmann::json> BillingService::getAccountStatus() {
    auto sending = backend_client::sendAuthorized("GET", QStringLiteral("/v1/account/status"),
                                                  [](http_client::Request&) {});
    const http_client::Response response = co_await sending;
    // Not JSON at all: the decoder's own failure, whatever the status.
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(response.text().toStdString());
    } catch (const nlohmann::json::exception& e) {
        throw JsonDecodeError(QString::fromUtf8(e.what()));
    }
    if (!response.ok() || !value.is_object())
        throw ReadableError(QStringLiteral("Account status could not be loaded"));
    co_return value;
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

QString formatCharacters(const nlohmann::json* value) {
    const qint64 n = accountInteger(value);
    const QString digits = QString::number(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    // Left to right inside the mixed English and Arabic line.
    return QChar(0x2066) + (n < 0 ? QStringLiteral("-") : QString()) + grouped + QChar(0x2069);
}

}  // namespace zeriko
