#pragma once
// The account's plan and quotas (and, with purchases, the billing pages).

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

namespace zeriko {

class BillingService {
public:
    BillingService() = delete;
    // The backend's status object as it came.
    static QCoro::Task<nlohmann::json> getAccountStatus();
    // A checkout page for a plan ("plus", "pro") or a top-up pack, and the
    // subscription portal: asked from the backend, the keyboard minimized,
    // the address opened in the browser. The currency is the backend's to check.
    static QCoro::Task<> openCheckout(QString plan, QString currency);
    static QCoro::Task<> openTopUp(QString pack, QString currency);
    static QCoro::Task<> openPortal();
};

// A member read as an integer: its text form (number or text) as a decimal
// integer; missing, null or anything else (12.5) is 0.
qint64 accountInteger(const nlohmann::json* value);
// "1h 2m 5s"; negative counts keep their sign in front: "-1h 2m 5s".
QString formatSeconds(const nlohmann::json* value);
// A value kept left to right inside a line that mixes English and Arabic:
// between U+2066 and U+2069.
QString leftToRight(const QString& value);
// "1,234,567" between U+2066 and U+2069; negative counts as "-1,234".
QString formatCharacters(const nlohmann::json* value);

}  // namespace zeriko
