// Token protection on Windows: DPAPI in user scope (only the same user on the
// same machine can read the tokens back).

#include "preference_store.h"

#include "dpapi_win.h"

namespace zeriko::preference_store {
namespace {

class DpapiProtection final : public TokenProtection {
public:
    QString protect(const QString&, const QString& secret) override {
        const std::optional<std::string> stored = dpapi::protect(secret.toStdString());
        // Never the token in the clear instead.
        if (!stored) throw ReadableError(QStringLiteral("Inloggningen kunde inte skyddas"));
        return QString::fromStdString(*stored);
    }
    std::optional<QString> unprotect(const QString&, const QString& stored) override {
        const std::optional<std::string> secret = dpapi::unprotect(stored.toStdString());
        // Another user's or another machine's entry: unreadable, not missing.
        if (!secret) throw UnreadableSecret(QStringLiteral("Inloggningen kunde inte läsas"));
        return QString::fromStdString(*secret);
    }
    void forget(const QString&) override {}
};

}  // namespace

TokenProtection& platformProtection() {
    static DpapiProtection protection;
    return protection;
}

}  // namespace zeriko::preference_store
