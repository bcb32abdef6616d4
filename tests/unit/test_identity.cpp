// The identity session, its token store and the provider's account requests,
// against loopback HTTPS fakes of the identity provider and the backend.

#include "../support/identity_fixture.h"
#include "../support/run_task.h"
#include "services/exceptions.h"
#include "services/firebase_auth_service.h"
#include "services/http_client.h"
#include "services/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zeriko::testing;
using zeriko::FirebaseAuthService;
using zeriko::ReadableError;
using zeriko::Seam;
namespace prefs = zeriko::preference_store;

namespace {

TEST_F(Identity, SignInSendsTheProviderRequestStoresTheSessionAndBootstraps) {
    provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", tokens()});
    runTask(FirebaseAuthService::signIn(u"  a@b.se \t"_s, u" pass word "_s));

    const auto sent = provider->requestsTo("/v1/accounts:signInWithPassword");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].queryValue("key"), kKey);
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].body, R"({"email":"a@b.se","password":" pass word ","returnSecureToken":true})");

    const auto boot = backend->requestsTo("/v1/account/bootstrap");
    ASSERT_EQ(boot.size(), 1u);
    EXPECT_EQ(boot[0].method, "POST");
    EXPECT_EQ(boot[0].header("Authorization"), "Bearer id-1");
    EXPECT_EQ(boot[0].header("Content-Type"), "application/json");
    EXPECT_EQ(boot[0].body, "");

    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(prefs::readSecret(u"firebase_id_token"_s), u"id-1"_s);
    EXPECT_EQ(prefs::readSecret(u"firebase_refresh_token"_s), u"refresh-1"_s);
    // Milliseconds since 1970, to the millisecond.
    EXPECT_EQ(prefs::readInteger(u"firebase_expires_at"_s), kNow.toMSecsSinceEpoch() + 3'600'000);
    // Only the owner may read the file that may hold the tokens.
    EXPECT_EQ(QFile::permissions(prefs::filePath()) & 0x0077, QFileDevice::Permissions());
}

TEST_F(Identity, ProviderRefusalsAndBadAnswersGiveThePartsMessages) {
    struct Case {
        const char* what;
        CannedAnswer answer;
        QString message;
    };
    const Case cases[] = {
        {"known code",
         {400, "application/json", R"({"error":{"code":400,"message":"INVALID_LOGIN_CREDENTIALS"}})"},
         u"Fel e-postadress eller lösenord"_s},
        {"prefix row",
         {400, "application/json",
          R"({"error":{"message":"WEAK_PASSWORD : Password should be at least 6 characters"}})"},
         u"Lösenordet måste innehålla minst 6 tecken"_s},
        {"other code with text",
         {400, "application/json", R"({"error":{"message":"TOO_MANY_ATTEMPTS_TRY_LATER : later"}})"},
         u"TOO_MANY_ATTEMPTS_TRY_LATER : later"_s},
        {"unknown code",
         {400, "application/json", R"({"error":{"message":"MISSING_PASSWORD"}})"},
         u"MISSING_PASSWORD"_s},
        {"null message",
         {400, "application/json", R"({"error":{"message":null}})"},
         u"Inloggningen misslyckades"_s},
        {"error not an object",
         {500, "application/json", R"({"error":"boom"})"},
         u"Inloggningen misslyckades"_s},
        {"2xx without tokens",
         {200, "application/json", R"({"idToken":"only"})"},
         u"Firebase returnerade inga tokens"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        provider->answer("/v1/accounts:signInWithPassword", c.answer);
        EXPECT_EQ(failureOf(FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s)), c.message);
        EXPECT_FALSE(prefs::readText(u"firebase_id_token"_s).has_value());
        EXPECT_TRUE(backend->requestsTo("/v1/account/bootstrap").empty());
    }
}

TEST_F(Identity, BodiesThatAreNotJsonObjectsFailAsDecodingFailures) {
    const CannedAnswer answers[] = {
        {502, "text/html", "<html><body>Bad gateway</body></html>"},
        {200, "application/json", "[1,2]"},
        {400, "application/json", "42"},
        {400, "application/json", ""},
        {200, "application/json", "{\"idToken\": "},
    };
    for (const CannedAnswer& a : answers) {
        SCOPED_TRACE(a.body);
        provider->answer("/v1/accounts:signInWithPassword", a);
        const QString failure = failureOf(FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s));
        EXPECT_TRUE(failure.startsWith(u"Ogiltigt JSON-svar från servern: "_s)) << failure.toStdString();
        EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    }
}

TEST_F(Identity, RefusedBootstrapKeepsTheStoredSession) {
    backend->answer("/v1/account/bootstrap",
                    CannedAnswer{503, "text/plain; charset=utf-8", "Tjänsten är nere"});
    provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", tokens()});
    EXPECT_EQ(failureOf(FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s)),
              u"Kundkontot kunde inte skapas: Tjänsten är nere"_s);
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(prefs::readSecret(u"firebase_id_token"_s), u"id-1"_s);
}

TEST_F(Identity, BootstrapWithoutATokenSendsNothing) {
    EXPECT_EQ(failureOf(FirebaseAuthService::bootstrapAccount()), u"Inloggning saknas"_s);
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(Identity, AStoreThatCannotBeWrittenFailsAndKeepsTheTokensInMemory) {
    // The settings directory is a plain file: nothing can be written below it.
    QFile blocker(config.path() + u"/blocked"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker.fileName());
    provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", tokens()});
    EXPECT_TRUE(failureOf(FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s))
                    .startsWith(u"Inställningarna kunde inte sparas"_s));
    EXPECT_EQ(FirebaseAuthService::idToken(), u"id-1"_s);
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(Identity, SignUpChecksThePasswordLengthBeforeSending) {
    EXPECT_EQ(failureOf(FirebaseAuthService::signUp(u"a@b.se"_s, u"12345"_s)),
              u"Lösenordet måste innehålla minst 6 tecken"_s);
    EXPECT_TRUE(provider->requests().empty());

    provider->answer("/v1/accounts:signUp", CannedAnswer{400, "application/json", R"({"error":{}})"});
    EXPECT_EQ(failureOf(FirebaseAuthService::signUp(u" a@b.se"_s, u"  1 3 "_s)),
              u"Registreringen misslyckades"_s);
    const auto sent = provider->requestsTo("/v1/accounts:signUp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"email":"a@b.se","password":"  1 3 ","returnSecureToken":true})");
}

TEST_F(Identity, PasswordResetRequestAndItsAnswers) {
    EXPECT_EQ(failureOf(FirebaseAuthService::sendPasswordResetEmail(u"   "_s)), u"Ange din e-postadress"_s);
    EXPECT_TRUE(provider->requests().empty());

    struct Case {
        CannedAnswer answer;
        QString failure;  // empty: success
    };
    const Case cases[] = {
        {{200, "text/plain", "not even json"}, {}},
        {{400, "application/json", R"({"error":{"message":"EMAIL_NOT_FOUND"}})"}, {}},
        {{400, "application/json", R"({"error":{"message":"INVALID_EMAIL"}})"},
         u"E-postadressen är inte giltig"_s},
        {{400, "application/json", R"({})"}, u"Password reset could not be started"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.body);
        provider->answer("/v1/accounts:sendOobCode", c.answer);
        EXPECT_EQ(failureOf(FirebaseAuthService::sendPasswordResetEmail(u" x@y.se "_s)),
                  c.failure.isEmpty() ? u"(no failure)"_s : c.failure);
    }
    const auto sent = provider->requestsTo("/v1/accounts:sendOobCode");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].queryValue("key"), kKey);
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("X-Firebase-Locale"), "en");
    EXPECT_EQ(sent[0].body, R"({"requestType":"PASSWORD_RESET","email":"x@y.se"})");
}

TEST_F(Identity, TokenIsRenewedOnlyWithinFiveMinutesOfExpiry) {
    signedIn();  // expires at kNow + 3600 s
    provider->answer("/v1/token",
                     CannedAnswer{200, "application/json",
                                  R"({"id_token":"id-2","refresh_token":"refresh-2","expires_in":"3600"})"});
    now = kNow.addSecs(3600 - 6 * 60);
    EXPECT_EQ(runTask(FirebaseAuthService::getValidIdToken()), u"id-1"_s);
    EXPECT_EQ(runTask(FirebaseAuthService::getValidIdToken()), u"id-1"_s) << "the token serves every request";
    EXPECT_TRUE(provider->requests().empty());

    now = kNow.addSecs(3600 - 5 * 60);  // exactly 5 minutes before: renewed
    EXPECT_EQ(runTask(FirebaseAuthService::getValidIdToken()), u"id-2"_s);
    const auto sent = provider->requestsTo("/v1/token");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("key"), kKey);
    EXPECT_EQ(sent[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[0].body, "grant_type=refresh_token&refresh_token=refresh-1");
    EXPECT_EQ(prefs::readSecret(u"firebase_refresh_token"_s), u"refresh-2"_s);
    EXPECT_EQ(prefs::readInteger(u"firebase_expires_at"_s), now.addSecs(3600).toMSecsSinceEpoch());
}

TEST_F(Identity, ExpiresInIsReadAsADecimalIntegerElseOneHour) {
    const std::pair<std::string, qint64> cases[] = {
        {R"("expires_in":"3600")", 3600}, {R"("expires_in":3600)", 3600},
        {R"("expires_in":"120")", 120},   {R"("x":1)", 3600},
        {R"("expires_in":null)", 3600},   {R"("expires_in":12.5)", 3600},
        {R"("expires_in":"abc")", 3600},
    };
    for (const auto& [member, secs] : cases) {
        SCOPED_TRACE(member);
        signedIn(tokens(R"("expiresIn":"0")"));  // due at once
        provider->answer("/v1/token",
                         CannedAnswer{200, "application/json",
                                      R"({"id_token":"id-2","refresh_token":"r-2",)" + member + "}"});
        runTask(FirebaseAuthService::getValidIdToken());
        EXPECT_EQ(FirebaseAuthService::expiresAt(), kNow.addSecs(secs));
    }
}

TEST_F(Identity, RenewalFailuresFollowTheTable) {
    // Refused: the session ends and the entries go.
    signedIn();
    now = kNow.addSecs(3600);
    provider->answer("/v1/token",
                     CannedAnswer{400, "application/json", R"({"error":{"message":"TOKEN_EXPIRED"}})"});
    EXPECT_EQ(failureOf(FirebaseAuthService::getValidIdToken()), u"Sessionen har gått ut. Logga in igen."_s);
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    FirebaseAuthService::settleForTests();
    EXPECT_FALSE(prefs::readText(u"firebase_refresh_token"_s).has_value());
    EXPECT_EQ(failureOf(FirebaseAuthService::getValidIdToken()), u"Du måste logga in"_s);

    // Not JSON: raised before the status counts; the session stays.
    now = kNow;
    signedIn();
    now = kNow.addSecs(3600);
    provider->answer("/v1/token", CannedAnswer{500, "text/html", "<h1>oops</h1>"});
    EXPECT_TRUE(
        failureOf(FirebaseAuthService::getValidIdToken()).startsWith(u"Ogiltigt JSON-svar från servern: "_s));
    EXPECT_EQ(FirebaseAuthService::refreshToken(), u"refresh-1"_s);

    // Success without a refresh token: fails, nothing written, ended in memory.
    provider->answer("/v1/token", CannedAnswer{200, "application/json", R"({"id_token":"id-3"})"});
    EXPECT_EQ(failureOf(FirebaseAuthService::getValidIdToken()), u"Firebase returnerade inga tokens"_s);
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(prefs::readSecret(u"firebase_refresh_token"_s), u"refresh-1"_s);
}

TEST_F(Identity, TransportFailuresAreTheClientsOwnAndLeaveTheSession) {
    signedIn();
    now = kNow.addSecs(3600);
    // A server that closes the connection in the middle of its answer.
    provider->answer("/v1/token", CannedAnswer{200, "application/json", R"({"id_token":)", true});
    const QString midway = failureOf(FirebaseAuthService::getValidIdToken());
    EXPECT_FALSE(midway.isEmpty());
    EXPECT_FALSE(midway.startsWith(u"Ogiltigt JSON-svar"_s)) << midway.toStdString();
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());

    // Nobody listening.
    const QString closed = provider->baseUrl();
    provider.reset();
    qputenv("ZERIKO_TOKEN_URL", closed.toUtf8());
    EXPECT_TRUE(
        failureOf(FirebaseAuthService::getValidIdToken()).contains(u"refused"_s, Qt::CaseInsensitive));
    EXPECT_EQ(FirebaseAuthService::refreshToken(), u"refresh-1"_s);
}

TEST_F(Identity, PlainHttpOnlyForLoopback) {
    qputenv("ZERIKO_ACCOUNTS_URL", "http://identity.example.com");
    const QString refused = failureOf(FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s));
    EXPECT_TRUE(refused.contains(u"identity.example.com"_s)) << refused.toStdString();
    EXPECT_TRUE(refused.contains(u"https"_s));
}

TEST_F(Identity, InitializeRestoresTheStoreOrClearsAPartialOne) {
    prefs::writeText(u"firebase_id_token"_s, u"stored-id"_s);  // plain text is read as it is
    prefs::writeText(u"firebase_refresh_token"_s, u"stored-refresh"_s);
    prefs::writeInteger(u"firebase_expires_at"_s, 1'900'000'000'456);
    runTask(FirebaseAuthService::initialize());
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(FirebaseAuthService::expiresAt(), QDateTime::fromMSecsSinceEpoch(1'900'000'000'456, Qt::UTC));

    // Both tokens, no expiry: a session that renews on first use.
    prefs::remove(u"firebase_expires_at"_s);
    runTask(FirebaseAuthService::initialize());
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
    provider->answer("/v1/token",
                     CannedAnswer{200, "application/json",
                                  R"({"id_token":"id-9","refresh_token":"r-9","expires_in":"3600"})"});
    EXPECT_EQ(runTask(FirebaseAuthService::getValidIdToken()), u"id-9"_s);

    // One token only: no session, and all three entries are gone.
    prefs::remove(u"firebase_refresh_token"_s);
    runTask(FirebaseAuthService::initialize());
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    FirebaseAuthService::settleForTests();
    for (const QString& key : {u"firebase_id_token"_s, u"firebase_refresh_token"_s, u"firebase_expires_at"_s})
        EXPECT_FALSE(prefs::readText(key).has_value()) << key.toStdString();
}

TEST_F(Identity, SignOutEndsTheSessionAtOnceAndTheEntriesAfter) {
    signedIn();
    FirebaseAuthService::signOut();
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    EXPECT_TRUE(prefs::readText(u"firebase_id_token"_s).has_value());  // not yet
    FirebaseAuthService::settleForTests();
    EXPECT_FALSE(prefs::readText(u"firebase_id_token"_s).has_value());
}

TEST_F(Identity, SignOutAsksTheKeyringOnlyForEntriesThatAreStored) {
    // Start-up signs an empty store out; the keyring service is a blocking
    // round trip that the first frame must not wait for.
    struct Counting final : prefs::TokenProtection {
        QStringList forgotten;
        QString protect(const QString&, const QString& s) override { return s; }
        std::optional<QString> unprotect(const QString&, const QString& stored) override { return stored; }
        void forget(const QString& key) override { forgotten << key; }
    } counting;
    Seam<prefs::TokenProtection>::Guard fake(prefs::protectionSeam(), &counting);
    runTask(FirebaseAuthService::initialize());
    FirebaseAuthService::settleForTests();
    EXPECT_TRUE(counting.forgotten.isEmpty());
    signedIn();
    FirebaseAuthService::signOut();
    FirebaseAuthService::settleForTests();
    EXPECT_EQ(counting.forgotten, (QStringList{u"firebase_id_token"_s, u"firebase_refresh_token"_s}));
}

TEST_F(Identity, TokensAreStoredInProtectedForm) {
    struct Marking final : prefs::TokenProtection {
        QString protect(const QString&, const QString& s) override { return u"sealed:"_s + s; }
        std::optional<QString> unprotect(const QString&, const QString& stored) override {
            return stored.startsWith(u"sealed:"_s) ? stored.mid(7) : stored;
        }
        void forget(const QString&) override {}
    } marking;
    Seam<prefs::TokenProtection>::Guard fake(prefs::protectionSeam(), &marking);
    signedIn();
    EXPECT_EQ(prefs::readText(u"firebase_id_token"_s), u"sealed:id-1"_s);
    runTask(FirebaseAuthService::initialize());
    EXPECT_EQ(FirebaseAuthService::idToken(), u"id-1"_s);
}

TEST(HttpResponse, TextIsDecodedByTheCharsetOfItsType) {
    const QByteArray utf8 = u"Fel lösenord"_s.toUtf8();
    const QByteArray latin1 = u"Fel lösenord"_s.toLatin1();
    struct Case {
        QByteArray type;
        QByteArray body;
    };
    const Case cases[] = {
        {"application/json", utf8},
        {"application/json; charset=iso-8859-1", latin1},
        {"text/plain; charset=utf-8", utf8},
        {"text/html", latin1},
        {"", latin1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        zeriko::http_client::Response r{400, c.type, c.body};
        EXPECT_EQ(r.text(), u"Fel lösenord"_s);
    }
}

}  // namespace

TEST_F(Identity, ALockedKeyringIsNotAMissingSignIn) {
    signedIn();
    struct Locked final : prefs::TokenProtection {
        QString protect(const QString&, const QString&) override { throw ReadableError(u"locked"_s); }
        std::optional<QString> unprotect(const QString&, const QString&) override {
            throw prefs::UnreadableSecret(u"locked"_s);
        }
        void forget(const QString&) override {}
    } locked;
    Seam<prefs::TokenProtection>::Guard fake(prefs::protectionSeam(), &locked);
    ::testing::internal::CaptureStderr();
    runTask(FirebaseAuthService::initialize());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(FirebaseAuthService::isSignedIn()) << "signed out for this run";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    FirebaseAuthService::settleForTests();
    for (const char* key : {"firebase_id_token", "firebase_refresh_token", "firebase_expires_at"})
        EXPECT_TRUE(prefs::readText(QString::fromLatin1(key)).has_value()) << key << " is kept";
}

TEST_F(Identity, TheStoreIsTheOwnersAloneBeforeATokenIsWritten) {
    QTemporaryDir fresh;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fresh.path());
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    struct Watching final : prefs::TokenProtection {
        std::vector<std::pair<bool, QFile::Permissions>> seen;  // file exists, its mode
        QFile::Permissions folder;
        QString protect(const QString&, const QString& secret) override {
            const QFileInfo file(prefs::filePath());
            seen.emplace_back(file.exists(), file.permissions());
            folder = QFileInfo(file.absolutePath()).permissions();
            return secret;
        }
        std::optional<QString> unprotect(const QString&, const QString& stored) override { return stored; }
        void forget(const QString&) override {}
    } watching;
    Seam<prefs::TokenProtection>::Guard fake(prefs::protectionSeam(), &watching);
    signedIn();
    ASSERT_EQ(watching.seen.size(), 2u);
    for (const auto& [exists, mode] : watching.seen) {
        EXPECT_TRUE(exists);
        EXPECT_EQ(mode & others, QFile::Permissions()) << std::hex << int(mode);
    }
    EXPECT_EQ(watching.folder & others, QFile::Permissions());
    EXPECT_EQ(QFileInfo(prefs::filePath()).permissions() & others, QFile::Permissions());
}
