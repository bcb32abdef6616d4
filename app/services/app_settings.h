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

// The product's support mailbox and web site (shown in the About dialog).
//   ZERIKO_SUPPORT_EMAIL, ZERIKO_WEBSITE override them.
QString supportEmailAddress();
QString websiteAddress();

// An address the browser may be handed: https, or plain http to a loopback host.
bool isWebAddress(const QUrl& url);

// base + path as an address we may talk to; fails with a ReadableError for a
// plain-http address that is not loopback or an address that is not http(s).
QUrl endpoint(const QString& base, const QString& path);

}  // namespace zeriko::app_settings
