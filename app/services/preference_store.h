#pragma once
// The per-user preference store (QSettings: an INI file under the XDG config
// directory on Linux, readable by the user alone) and the protection of the
// identity tokens kept in it.

#include "exceptions.h"
#include "seam.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace zeriko::preference_store {

// The protected store (a keyring) is locked or cannot be reached: its
// entries exist but cannot be read now. Not the same as a missing entry.
class UnreadableSecret : public ReadableError {
public:
    using ReadableError::ReadableError;
};

// Turns a secret into its stored form and back. An entry not in protected
// form is read as plain text.
class TokenProtection {
public:
    virtual ~TokenProtection() = default;
    // Throws ReadableError rather than fall back to a weaker form than the
    // one the entries already have.
    virtual QString protect(const QString& key, const QString& secret) = 0;
    // Absent when the protected entry is gone; UnreadableSecret when the
    // store holding it cannot be read now.
    virtual std::optional<QString> unprotect(const QString& key, const QString& stored) = 0;
    virtual void forget(const QString& key) = 0;
};

// The platform's protection: the Secret Service when one answers on the
// session bus, else none (the file's owner-only permissions protect it).
TokenProtection& protection();
// Tests put their own in place: Seam<TokenProtection>::Guard on this.
Seam<TokenProtection>& protectionSeam();

std::optional<QString> readText(const QString& key);
std::optional<qint64> readInteger(const QString& key);
void writeText(const QString& key, const QString& value);
void writeInteger(const QString& key, qint64 value);
void remove(const QString& key);

// Tokens: stored in protected form, read back as plain text.
std::optional<QString> readSecret(const QString& key);
void writeSecret(const QString& key, const QString& value);
void removeSecret(const QString& key);

// Where the file lives (for tests and diagnostics).
QString filePath();

}  // namespace zeriko::preference_store
