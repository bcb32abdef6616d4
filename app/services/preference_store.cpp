#include "preference_store.h"

#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zeriko::preference_store {
namespace {

TokenProtection* replacement = nullptr;

std::unique_ptr<QSettings> open() {
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("Nuqtara"), QStringLiteral("nuqtara"));
    return settings;
}

void commit(QSettings& settings) {
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw ReadableError(QStringLiteral("Inställningarna kunde inte sparas: %1")
                                .arg(settings.fileName()));
    // Tokens may be in this file in plain text: owner only.
    const QFileInfo info(settings.fileName());
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

TokenProtection& platformProtection();

TokenProtection& protection() { return replacement ? *replacement : platformProtection(); }

void setProtection(TokenProtection* p) { replacement = p; }

QString filePath() { return open()->fileName(); }

std::optional<QString> readText(const QString& key) {
    auto settings = open();
    const QVariant value = settings->value(key);
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

std::optional<qint64> readInteger(const QString& key) {
    auto settings = open();
    const QVariant value = settings->value(key);
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

void writeText(const QString& key, const QString& value) {
    auto settings = open();
    settings->setValue(key, value);
    commit(*settings);
}

void writeInteger(const QString& key, qint64 value) {
    auto settings = open();
    settings->setValue(key, value);
    commit(*settings);
}

void remove(const QString& key) {
    auto settings = open();
    settings->remove(key);
    commit(*settings);
}

std::optional<QString> readSecret(const QString& key) {
    const std::optional<QString> stored = readText(key);
    if (!stored) return std::nullopt;
    return protection().unprotect(key, *stored);
}

void writeSecret(const QString& key, const QString& value) {
    writeText(key, protection().protect(key, value));
}

void removeSecret(const QString& key) {
    protection().forget(key);
    remove(key);
}

}  // namespace zeriko::preference_store
