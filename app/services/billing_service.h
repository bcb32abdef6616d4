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
};

// A member read as an integer: its text form (number or text) as a decimal
// integer; missing, null or anything else (12.5) is 0.
qint64 accountInteger(const nlohmann::json* value);
// "1h 2m 5s"; negative counts keep their sign in front: "-1h 2m 5s".
QString formatSeconds(const nlohmann::json* value);
// "1,234,567" between U+2066 and U+2069; negative counts as "-1,234".
QString formatCharacters(const nlohmann::json* value);

}  // namespace zeriko
