#include "firebase_auth_service.h"

#include "app_settings.h"
#include "exceptions.h"
#include "http_client.h"
#include "logging.h"
#include "preference_store.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrlQuery>

namespace zeriko {
namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

const QString kIdTokenKey = QStringLiteral("firebase_id_token");
const QString kRefreshTokenKey = QStringLiteral("firebase_refresh_token");
const QString kExpiresAtKey = QStringLiteral("firebase_expires_at");
constexpr qint64 kRefreshMarginSecs = 5 * 60;
constexpr qint64 kDefaultLifetimeSecs = 3600;

struct Session {
    std::optional<QString> idToken;
    std::optional<QString> refreshToken;
    std::optional<QDateTime> expiresAt;
};

Session& session() {
    static Session s;
    return s;
}

Seam<Clock> clockOverride;

QDateTime now() {
    const Clock* fake = clockOverride.replacement();
    return fake ? fake->nowUtc() : QDateTime::currentDateTimeUtc();
}

int& pendingRemovals() {
    static int n = 0;
    return n;
}

QString toQString(const std::string& s) {
    return QString::fromStdString(s);
}

qint64 lifetimeSecs(const json& object, const char* name) {
    const std::optional<QString> text = memberText(object, name);
    if (!text) return kDefaultLifetimeSecs;
    bool ok = false;
    const qint64 secs = text->toLongLong(&ok);
    return ok ? secs : kDefaultLifetimeSecs;
}

// Takes the tokens of an answer (the token service and the accounts service
// name the members differently); fails when either token is missing, with
// the state as read.
void adoptTokens(const json& object, const char* idName, const char* refreshName, const char* lifetimeName) {
    Session& s = session();
    s.idToken = memberText(object, idName);
    s.refreshToken = memberText(object, refreshName);
    s.expiresAt = now().addSecs(lifetimeSecs(object, lifetimeName));
    if (!s.idToken || !s.refreshToken)
        throw ReadableError(QStringLiteral("Firebase returnerade inga tokens"));
}

// The provider's refusal code: error.message when both are there and not null.
std::optional<QString> providerCode(const json& object) {
    const auto error = object.find("error");
    if (error == object.end() || !error->is_object()) return std::nullopt;
    return memberText(*error, "message");
}

QUrl providerUrl(const QString& base, const QString& path) {
    QUrl url = app_settings::endpoint(base, path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"),
                       QString::fromLatin1(QUrl::toPercentEncoding(FirebaseAuthService::apiKey())));
    url.setQuery(query);
    return url;
}

QByteArray jsonBody(const ordered_json& body) {
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<http_client::Response> postToProvider(QUrl url, QList<QPair<QByteArray, QByteArray>> headers,
                                                  QByteArray body, FirebaseAuthService::Cancel cancel = {}) {
    http_client::Request request;
    request.cancellation = std::move(cancel);
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    auto sending = http_client::send(std::move(request));
    http_client::Response response = co_await sending;
    co_return response;
}

// signIn and signUp after their own checks.
QCoro::Task<> accountRequest(QString path, QString email, QString password, QString fallbackCode,
                             FirebaseAuthService::Cancel cancel) {
    ordered_json body;
    body["email"] = email.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["returnSecureToken"] = true;
    const QUrl url = providerUrl(app_settings::accountsUrl(), path);
    auto sending = postToProvider(url, {{"Content-Type", "application/json"}}, jsonBody(body), cancel);
    const http_client::Response response = co_await sending;
    const json object = decodeJsonObject(response.text());
    if (response.ok()) {
        auto saving = FirebaseAuthService::saveTokens(object);
        co_await saving;
        auto bootstrapping = FirebaseAuthService::bootstrapAccount(cancel);
        co_await bootstrapping;
        co_return;
    }
    const QString code = providerCode(object).value_or(fallbackCode);
    throw ReadableError(FirebaseAuthService::friendlyError(code));
}

}  // namespace

QString jsonTextForm(const json& value) {
    if (value.is_string()) return toQString(value.get<std::string>());
    return toQString(value.dump());
}

std::optional<QString> memberText(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return jsonTextForm(*it);
}

json decodeJsonObject(const QString& text) {
    json value;
    try {
        value = json::parse(text.toStdString());
    } catch (const json::exception& e) {
        throw JsonDecodeError(toQString(e.what()));
    }
    if (!value.is_object())
        throw JsonDecodeError(
            QStringLiteral("expected a JSON object, got %1").arg(QString::fromLatin1(value.type_name())));
    return value;
}

QCoro::Task<> FirebaseAuthService::initialize() {
    Session& s = session();
    try {
        s.idToken = preference_store::readSecret(kIdTokenKey);
        s.refreshToken = preference_store::readSecret(kRefreshTokenKey);
    } catch (const preference_store::UnreadableSecret&) {
        // A locked keyring is not a missing sign-in: keep what is stored for
        // the next run and start signed out for this one.
        s = Session{};
        qCWarning(lcIdentity,
                  "the keyring is locked or unavailable: signed out for this run, the "
                  "stored sign-in is kept");
        co_return;
    }
    const std::optional<qint64> ms = preference_store::readInteger(kExpiresAtKey);
    s.expiresAt = ms ? std::optional(QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC)) : std::nullopt;
    if (!s.idToken || !s.refreshToken) signOut();
    co_return;
}

bool FirebaseAuthService::isSignedIn() {
    return session().idToken.has_value() && session().refreshToken.has_value();
}

QString FirebaseAuthService::apiKey() {
    return app_settings::identityApiKey();
}

QCoro::Task<QString> FirebaseAuthService::getValidIdToken() {
    if (!isSignedIn()) throw ReadableError(QStringLiteral("Du måste logga in"));
    const Session& s = session();
    if (!s.expiresAt || !(now() < s.expiresAt->addSecs(-kRefreshMarginSecs))) {
        auto renewing = refreshIdToken();
        co_await renewing;
    }
    if (!session().idToken) throw ReadableError(QStringLiteral("Du måste logga in"));
    // A copy: co_return of a non-const lvalue moves it out (QCoro's
    // forwarding return_value), which would empty the session's token.
    const QString token = *session().idToken;
    co_return token;
}

QCoro::Task<> FirebaseAuthService::refreshIdToken() {
    const QString refresh = session().refreshToken.value_or(QString());
    const QByteArray body = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refresh);
    const QUrl url = providerUrl(app_settings::tokenUrl(), QStringLiteral("/v1/token"));
    auto sending = postToProvider(url, {{"Content-Type", "application/x-www-form-urlencoded"}}, body);
    const http_client::Response response = co_await sending;
    // A body that is no JSON object fails before the status counts.
    const json object = decodeJsonObject(response.text());
    if (!response.ok()) {
        signOut();
        throw ReadableError(QStringLiteral("Sessionen har gått ut. Logga in igen."));
    }
    adoptTokens(object, "id_token", "refresh_token", "expires_in");
    auto persisting = persistTokens();
    co_await persisting;
}

QCoro::Task<> FirebaseAuthService::saveTokens(json response) {
    adoptTokens(response, "idToken", "refreshToken", "expiresIn");
    auto persisting = persistTokens();
    co_await persisting;
}

QCoro::Task<> FirebaseAuthService::persistTokens() {
    const Session s = session();
    if (!s.idToken || !s.refreshToken || !s.expiresAt) co_return;
    preference_store::writeSecret(kIdTokenKey, *s.idToken);
    preference_store::writeSecret(kRefreshTokenKey, *s.refreshToken);
    preference_store::writeInteger(kExpiresAtKey, s.expiresAt->toMSecsSinceEpoch());
    co_return;
}

void FirebaseAuthService::signOut() {
    session() = Session{};
    // The caller goes on at once; the stored entries go in the background.
    ++pendingRemovals();
    QTimer::singleShot(0, qApp, [] {
        try {
            preference_store::removeSecret(kIdTokenKey);
            preference_store::removeSecret(kRefreshTokenKey);
            preference_store::remove(kExpiresAtKey);
        } catch (const std::exception&) {
            // Nobody waits for this; the next start signs out again.
        }
        --pendingRemovals();
    });
}

QCoro::Task<> FirebaseAuthService::signIn(QString email, QString password, Cancel cancel) {
    auto request = accountRequest(QStringLiteral("/v1/accounts:signInWithPassword"), email, password,
                                  QStringLiteral("Inloggningen misslyckades"), cancel);
    co_await request;
}

QCoro::Task<> FirebaseAuthService::signUp(QString email, QString password, Cancel cancel) {
    if (password.size() < 6) throw ReadableError(QStringLiteral("Lösenordet måste innehålla minst 6 tecken"));
    auto request = accountRequest(QStringLiteral("/v1/accounts:signUp"), email, password,
                                  QStringLiteral("Registreringen misslyckades"), cancel);
    co_await request;
}

QCoro::Task<> FirebaseAuthService::bootstrapAccount(Cancel cancel) {
    const std::optional<QString> token = session().idToken;
    if (!token) throw ReadableError(QStringLiteral("Inloggning saknas"));
    const QUrl url =
        app_settings::endpoint(app_settings::backendBaseUrl(), QStringLiteral("/v1/account/bootstrap"));
    auto sending = postToProvider(
        url, {{"Authorization", "Bearer " + token->toUtf8()}, {"Content-Type", "application/json"}},
        QByteArray(), cancel);
    const http_client::Response response = co_await sending;
    if (!response.ok())
        throw ReadableError(QStringLiteral("Kundkontot kunde inte skapas: ") + response.text());
}

QCoro::Task<> FirebaseAuthService::sendPasswordResetEmail(QString email, Cancel cancel) {
    const QString address = email.trimmed();
    if (address.isEmpty()) throw ReadableError(QStringLiteral("Ange din e-postadress"));
    ordered_json body;
    body["requestType"] = "PASSWORD_RESET";
    body["email"] = address.toStdString();
    const QUrl url = providerUrl(app_settings::accountsUrl(), QStringLiteral("/v1/accounts:sendOobCode"));
    auto sending = postToProvider(url, {{"Content-Type", "application/json"}, {"X-Firebase-Locale", "en"}},
                                  jsonBody(body), cancel);
    const http_client::Response response = co_await sending;
    if (response.ok()) co_return;
    const json object = decodeJsonObject(response.text());
    const QString code = providerCode(object).value_or(QStringLiteral("Password reset could not be started"));
    // No account for the address counts as success: nobody learns which exist.
    if (code == QLatin1String("EMAIL_NOT_FOUND")) co_return;
    throw ReadableError(friendlyError(code));
}

QString FirebaseAuthService::friendlyError(const QString& code) {
    if (code.startsWith(QLatin1String("WEAK_PASSWORD")))
        return QStringLiteral("Lösenordet måste innehålla minst 6 tecken");
    static const std::pair<const char*, const char*> exact[] = {
        {"INVALID_LOGIN_CREDENTIALS", "Fel e-postadress eller lösenord"},
        {"INVALID_PASSWORD", "Fel e-postadress eller lösenord"},
        {"EMAIL_NOT_FOUND", "Fel e-postadress eller lösenord"},
        {"EMAIL_EXISTS", "Det finns redan ett konto med denna e-postadress"},
        {"INVALID_EMAIL", "E-postadressen är inte giltig"},
        {"USER_DISABLED", "Kontot är avstängt"},
        {"TOO_MANY_ATTEMPTS_TRY_LATER", "För många försök. Försök igen senare"},
    };
    for (const auto& [c, message] : exact)
        if (code == QLatin1String(c)) return QString::fromUtf8(message);
    return code;
}

Seam<Clock>& FirebaseAuthService::clockSeam() {
    return clockOverride;
}

std::optional<QString> FirebaseAuthService::idToken() {
    return session().idToken;
}
std::optional<QString> FirebaseAuthService::refreshToken() {
    return session().refreshToken;
}
std::optional<QDateTime> FirebaseAuthService::expiresAt() {
    return session().expiresAt;
}

void FirebaseAuthService::settleForTests() {
    while (pendingRemovals() > 0) QCoreApplication::processEvents();
}

}  // namespace zeriko
