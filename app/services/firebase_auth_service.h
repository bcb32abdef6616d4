#pragma once
// The one identity session of the process (Firebase Authentication through
// its REST interface): restored at start, handed to every backend call,
// renewed when it expires within 5 minutes, ended by sign-out.

#include "clock.h"
#include "http_client.h"
#include "seam.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace zeriko {

class FirebaseAuthService {
public:
    FirebaseAuthService() = delete;

    static QCoro::Task<> initialize();
    static bool isSignedIn();
    static QCoro::Task<QString> getValidIdToken();
    static QCoro::Task<> saveTokens(nlohmann::json response);
    static void signOut();
    static QString apiKey();

    // A cancellation aborts the request under way (the caller no longer
    // waits for the answer).
    using Cancel = std::shared_ptr<http_client::Cancellation>;
    static QCoro::Task<> signIn(QString email, QString password, Cancel cancel = {});
    static QCoro::Task<> signUp(QString email, QString password, Cancel cancel = {});
    static QCoro::Task<> sendPasswordResetEmail(QString email, Cancel cancel = {});
    static QCoro::Task<> bootstrapAccount(Cancel cancel = {});
    static QString friendlyError(const QString& code);

    // Internal steps, public for tests.
    static QCoro::Task<> refreshIdToken();
    static QCoro::Task<> persistTokens();

    // Tests: the clock the expiry is computed and checked with, and a look at
    // the state.
    static Seam<Clock>& clockSeam();
    static std::optional<QString> idToken();
    static std::optional<QString> refreshToken();
    static std::optional<QDateTime> expiresAt();
    // Waits until the background removal of stored entries has run.
    static void settleForTests();
};

// The text form of a JSON value as the messages show it: a string as itself.
QString jsonTextForm(const nlohmann::json& value);
// A member of an object as text, absent when it is missing or null.
std::optional<QString> memberText(const nlohmann::json& object, const char* name);
// Decodes a body that must be a JSON object; else JsonDecodeError.
nlohmann::json decodeJsonObject(const QString& text);

}  // namespace zeriko
