#include "app_settings.h"

#include "exceptions.h"

#include <QHostAddress>

namespace zeriko::app_settings {
namespace {

QString fromEnvironment(const char* name, const QString& builtIn) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? builtIn : value;
}

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

QString backendBaseUrl() {
    return fromEnvironment("ZERIKO_BACKEND_URL", QStringLiteral("https://api.nuqtara.app"));
}

QString accountsUrl() {
    return fromEnvironment("ZERIKO_ACCOUNTS_URL", QStringLiteral("https://identitytoolkit.googleapis.com"));
}

QString tokenUrl() {
    return fromEnvironment("ZERIKO_TOKEN_URL", QStringLiteral("https://securetoken.googleapis.com"));
}

QString identityApiKey() {
    // No key is built into the program; the deployment supplies its own.
    return fromEnvironment("ZERIKO_IDENTITY_API_KEY",
                           QStringLiteral("nuqtara-identity-api-key-not-configured"));
}

QString extraCaFile() {
    return qEnvironmentVariable("ZERIKO_EXTRA_CA_FILE");
}

QString supportEmailAddress() {
    return fromEnvironment("ZERIKO_SUPPORT_EMAIL", QStringLiteral("support@nuqtara.app"));
}

QString websiteAddress() {
    return fromEnvironment("ZERIKO_WEBSITE", QStringLiteral("www.nuqtara.app"));
}

bool isWebAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url.host()));
}

QUrl endpoint(const QString& base, const QString& path) {
    QString joined = base;
    while (joined.endsWith(QLatin1Char('/'))) joined.chop(1);
    const QUrl url(joined + path);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw ReadableError(QStringLiteral("Ogiltig serveradress: %1").arg(base));
    if (!isWebAddress(url))
        throw ReadableError(QStringLiteral("Osäker serveradress (http) vägras: %1. Endast https är tillåtet.")
                                .arg(url.host()));
    return url;
}

}  // namespace zeriko::app_settings
