// Token protection on Linux: the Secret Service (through libsecret) when one
// answers on the session bus; otherwise the tokens stay in the preference
// file, which only its owner may read.

// glib's headers first: Qt's keyword macros would break them.
#include <libsecret/secret.h>

#include "preference_store.h"

#include <QByteArray>

namespace zeriko::preference_store {
namespace {

// The stored form of a token kept in the Secret Service.
const QString kMarker = QStringLiteral("secret-service:");
const QString kLockedMessage =
    QStringLiteral("Nyckelringen är låst eller kan inte nås; inloggningen kan inte läsas eller sparas");

const SecretSchema* schema() {
    static const SecretSchema s = {
        "app.nuqtara.IdentityToken",
        SECRET_SCHEMA_NONE,
        {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

class SecretServiceProtection final : public TokenProtection {
public:
    QString protect(const QString& key, const QString& secret) override {
        if (!reachable()) {
            // The sign-in lives in a keyring we cannot reach now: writing it
            // in the clear instead would downgrade it for good.
            if (lockedOut_) throw ReadableError(kLockedMessage);
            return secret;
        }
        GError* error = nullptr;
        const QByteArray entry = key.toUtf8();
        const QByteArray value = secret.toUtf8();
        const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                           "Nuqtara sign-in", value.constData(), nullptr,
                                                           &error, "entry", entry.constData(), nullptr);
        if (error) g_error_free(error);
        // Without the Secret Service the owner-only file still holds it.
        return stored ? kMarker + key : secret;
    }

    std::optional<QString> unprotect(const QString& key, const QString& stored) override {
        if (!stored.startsWith(kMarker)) return stored;
        if (!reachable()) {
            lockedOut_ = true;
            throw UnreadableSecret(kLockedMessage);
        }
        GError* error = nullptr;
        const QByteArray entry = key.toUtf8();
        gchar* value =
            secret_password_lookup_sync(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
        if (error) {
            g_error_free(error);
            lockedOut_ = true;
            throw UnreadableSecret(kLockedMessage);
        }
        if (!value) return std::nullopt;
        const QString secret = QString::fromUtf8(value);
        secret_password_free(value);
        return secret;
    }

    void forget(const QString& key) override {
        if (!reachable()) return;
        GError* error = nullptr;
        const QByteArray entry = key.toUtf8();
        secret_password_clear_sync(schema(), nullptr, &error, "entry", entry.constData(), nullptr);
        if (error) g_error_free(error);
    }

private:
    bool reachable() {
        if (!checked_) {
            checked_ = true;
            // Opening a session needs the service to answer on the bus.
            GError* error = nullptr;
            SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
            if (error) {
                g_error_free(error);
                error = nullptr;
            }
            if (service) {
                // Only an existing, unlocked default keyring: creating or
                // unlocking one would put up a prompt and hold the screen.
                SecretCollection* collection = secret_collection_for_alias_sync(
                    service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
                available_ = collection && !secret_collection_get_locked(collection);
                if (error) g_error_free(error);
                if (collection) g_object_unref(collection);
                g_object_unref(service);
            }
        }
        return available_;
    }

    bool checked_ = false;
    bool available_ = false;
    bool lockedOut_ = false;  // stored entries point into a keyring we cannot read
};

}  // namespace

TokenProtection& platformProtection() {
    static SecretServiceProtection protection;
    return protection;
}

}  // namespace zeriko::preference_store
