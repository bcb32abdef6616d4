#pragma once
// The Arabic dialect assumed for speech and diacritization: the table of
// codes, and the choice remembered across runs under "voice_dialect".

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

namespace zeriko {

struct Dialect {
    QString code;
    QString label;
};
// In menu order; "auto" first, the default everywhere.
const std::vector<Dialect>& dialects();
// The label of a code, or the code itself when it has none.
QString dialectLabel(const QString& code);

class DialectPreferencesService {
public:
    DialectPreferencesService() = delete;
    // Fails with InvalidArgumentError for a code outside the table, storing nothing.
    static QCoro::Task<> save(QString dialect);
    // Never fails: "auto" for a missing, unknown or unreadable entry.
    static QCoro::Task<QString> load();
};

}  // namespace zeriko
