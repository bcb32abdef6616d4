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
        return stored ? QString::fromStdString(*stored) : secret;
    }
    std::optional<QString> unprotect(const QString&, const QString& stored) override {
        const std::optional<std::string> secret = dpapi::unprotect(stored.toStdString());
        if (!secret) return std::nullopt;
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
