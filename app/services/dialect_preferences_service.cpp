#include "dialect_preferences_service.h"

#include "exceptions.h"
#include "preference_store.h"

namespace zeriko {
namespace {

const QString kKey = QStringLiteral("voice_dialect");
const QString kDefault = QStringLiteral("auto");

QString normalized(const QString& code) {
    return code.trimmed().toLower();
}

bool known(const QString& code) {
    for (const Dialect& d : dialects())
        if (d.code == code) return true;
    return false;
}

}  // namespace

const std::vector<Dialect>& dialects() {
    static const std::vector<Dialect> table{
        {QStringLiteral("auto"), QStringLiteral("Auto / تلقائي")},
        {QStringLiteral("levantine"), QStringLiteral("Levantine / شامي")},
        {QStringLiteral("gulf"), QStringLiteral("Gulf / خليجي")},
        {QStringLiteral("egyptian"), QStringLiteral("Egyptian / مصري")},
        {QStringLiteral("iraqi"), QStringLiteral("Iraqi / عراقي")},
        {QStringLiteral("maghreb"), QStringLiteral("Maghreb / مغاربي")},
        {QStringLiteral("standard"), QStringLiteral("Standard Arabic / فصحى")},
    };
    return table;
}

QString dialectLabel(const QString& code) {
    for (const Dialect& d : dialects())
        if (d.code == code) return d.label;
    return code;
}

QCoro::Task<> DialectPreferencesService::save(QString dialect) {
    const QString code = normalized(dialect);
    if (!known(code))
        throw InvalidArgumentError(QStringLiteral("dialect"), QStringLiteral("Unsupported dialect"), dialect);
    preference_store::writeText(kKey, code);
    co_return;
}

QCoro::Task<QString> DialectPreferencesService::load() {
    try {
        const std::optional<QString> stored = preference_store::readText(kKey);
        const QString code = normalized(stored.value_or(kDefault));
        co_return known(code) ? code : kDefault;
    } catch (const std::exception&) {
        co_return kDefault;
    }
}

}  // namespace zeriko
