#pragma once
// The fixed settings of the system, with built-in values that a developer or
// a test overrides through the environment:
//   ZERIKO_BACKEND_URL        product backend base address
//   ZERIKO_ACCOUNTS_URL       identity provider's accounts service base
//   ZERIKO_TOKEN_URL          identity provider's token service base
//   ZERIKO_IDENTITY_API_KEY   identity provider's web API key
//   ZERIKO_EXTRA_CA_FILE      one more CA certificate (PEM) to trust
// Addresses must be https; plain http is accepted for loopback hosts only.

#include <QString>
#include <QUrl>

namespace zeriko::app_settings {

QString backendBaseUrl();
QString accountsUrl();
QString tokenUrl();
QString identityApiKey();
QString extraCaFile();

// base + path as an address we may talk to; fails with a ReadableError for a
// plain-http address that is not loopback or an address that is not http(s).
QUrl endpoint(const QString& base, const QString& path);

}  // namespace zeriko::app_settings
