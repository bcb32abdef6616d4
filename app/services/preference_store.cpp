#include "preference_store.h"

#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zeriko::preference_store {
namespace {

Seam<TokenProtection> seam;

std::unique_ptr<QSettings> open() {
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("Nuqtara"), QStringLiteral("nuqtara"));
    return settings;
}

[[noreturn]] void failToSave(const QString& path) {
    throw ReadableError(QStringLiteral("Inställningarna kunde inte sparas: %1").arg(path));
}

// Tokens may be in this file in plain text: the folder and the file are the
// owner's alone before anything is written (a rewrite keeps the file's mode).
void makePrivate(const QString& path) {
    constexpr auto ownerFile = QFile::ReadOwner | QFile::WriteOwner;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir(folder).exists()) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (!QDir().mkdir(folder, ownerFile | QFile::ExeOwner)) failToSave(path);
    }
    QFile::setPermissions(folder, ownerFile | QFile::ExeOwner);
    if (!info.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerFile)) failToSave(path);
    }
    if (!QFile::setPermissions(path, ownerFile)) failToSave(path);
}

void commit(QSettings& settings) {
    makePrivate(settings.fileName());
    settings.sync();
    if (settings.status() != QSettings::NoError) failToSave(settings.fileName());
}

}  // namespace

TokenProtection& platformProtection();

TokenProtection& protection() {
    return seam.replacement() ? *seam.replacement() : platformProtection();
}

Seam<TokenProtection>& protectionSeam() {
    return seam;
}

QString filePath() {
    return open()->fileName();
}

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
    makePrivate(filePath());
    writeText(key, protection().protect(key, value));
}

void removeSecret(const QString& key) {
    // Nothing stored, nothing kept elsewhere: start-up signs out an empty
    // store, and asking the keyring service would hold up the first frame.
    if (!readText(key)) return;
    protection().forget(key);
    remove(key);
}

}  // namespace zeriko::preference_store
