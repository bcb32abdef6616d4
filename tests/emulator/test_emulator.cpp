// Conformance with a peer we did not write: the Firebase Auth emulator, run
// offline on loopback by run_conformance.py (which sets ZERIKO_AUTH_EMULATOR).

#include "../support/identity_fixture.h"

#include "services/http_client.h"

#include <nlohmann/json.hpp>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

const QString kProject = u"demo-nuqtara"_s;

struct Emulator : Identity {
    void SetUp() override {
        Identity::SetUp();
        base = qEnvironmentVariable("ZERIKO_AUTH_EMULATOR");
        ASSERT_FALSE(base.isEmpty()) << "run through run_conformance.py";
        qputenv("ZERIKO_ACCOUNTS_URL", (base + u"/identitytoolkit.googleapis.com"_s).toUtf8());
        qputenv("ZERIKO_TOKEN_URL", (base + u"/securetoken.googleapis.com"_s).toUtf8());
        admin("DELETE", u"/emulator/v1/projects/"_s + kProject + u"/accounts"_s);
        privacy(false);
    }

    nlohmann::json admin(const QByteArray& method, const QString& path, const std::string& body = {}) {
        http_client::Request r;
        r.method = method;
        r.url = QUrl(base + path);
        r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer owner"}};
        r.body = QByteArray::fromStdString(body);
        const http_client::Response answer = runTask(http_client::send(r));
        EXPECT_TRUE(answer.ok()) << path.toStdString() << ": " << answer.text().toStdString();
        return answer.body.isEmpty() ? nlohmann::json::object()
                                     : nlohmann::json::parse(answer.body.toStdString());
    }

    void privacy(bool on) {
        admin("PATCH", u"/emulator/v1/projects/"_s + kProject + u"/config"_s,
              std::string(R"({"emailPrivacyConfig":{"enableImprovedEmailPrivacy":)") +
                  (on ? "true" : "false") + "}}");
    }

    // An account made straight at the provider; its local id.
    std::string account(const std::string& email, const std::string& password) {
        const auto made = admin(
            "POST", u"/identitytoolkit.googleapis.com/v1/accounts:signUp?key=k"_s,
            R"({"email":")" + email + R"(","password":")" + password + R"(","returnSecureToken":true})");
        return made.value("localId", std::string());
    }

    // The provider's own refusal code for a sign-in.
    QString signInCode(const std::string& email, const std::string& password) {
        http_client::Request r;
        r.method = "POST";
        r.url = QUrl(base + u"/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=k"_s);
        r.headers = {{"Content-Type", "application/json"}};
        r.body = QByteArray::fromStdString(R"({"email":")" + email + R"(","password":")" + password +
                                           R"(","returnSecureToken":true})");
        const auto answer = nlohmann::json::parse(runTask(http_client::send(r)).body.toStdString());
        return QString::fromStdString(answer["error"]["message"].get<std::string>());
    }

    QString base;
};

TEST_F(Emulator, SignUpThenDuplicateSignUp) {
    runTask(FirebaseAuthService::signUp(u" new@nuqtara.test "_s, u"secret1"_s));
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(backend->requestsTo("/v1/account/bootstrap").size(), 1u);
    FirebaseAuthService::signOut();
    EXPECT_EQ(failureOf(FirebaseAuthService::signUp(u"new@nuqtara.test"_s, u"secret1"_s)),
              u"Det finns redan ett konto med denna e-postadress"_s);
}

TEST_F(Emulator, ShortPasswordGivesTheProvidersWeakPasswordCode) {
    // Our own check stops 5 characters before sending; the provider's code for
    // it still has to map to the same message.
    http_client::Request r;
    r.method = "POST";
    r.url = QUrl(base + u"/identitytoolkit.googleapis.com/v1/accounts:signUp?key=k"_s);
    r.headers = {{"Content-Type", "application/json"}};
    r.body = R"({"email":"weak@nuqtara.test","password":"12345","returnSecureToken":true})";
    const http_client::Response answer = runTask(http_client::send(r));
    const auto code = QString::fromStdString(
        nlohmann::json::parse(answer.body.toStdString())["error"]["message"].get<std::string>());
    EXPECT_TRUE(code.startsWith(u"WEAK_PASSWORD : "_s)) << code.toStdString();
    EXPECT_EQ(FirebaseAuthService::friendlyError(code), u"Lösenordet måste innehålla minst 6 tecken"_s);
}

TEST_F(Emulator, WrongPasswordAndUnknownAddressWithAndWithoutEnumerationProtection) {
    account("known@nuqtara.test", "secret1");
    for (bool protectedAddresses : {false, true}) {
        SCOPED_TRACE(protectedAddresses ? "protection on" : "default codes");
        privacy(protectedAddresses);
        EXPECT_EQ(signInCode("known@nuqtara.test", "wrong-pw"),
                  protectedAddresses ? u"INVALID_LOGIN_CREDENTIALS"_s : u"INVALID_PASSWORD"_s);
        EXPECT_EQ(signInCode("nobody@nuqtara.test", "secret1"),
                  protectedAddresses ? u"INVALID_LOGIN_CREDENTIALS"_s : u"EMAIL_NOT_FOUND"_s);
        EXPECT_EQ(failureOf(FirebaseAuthService::signIn(u"known@nuqtara.test"_s, u"wrong-pw"_s)),
                  u"Fel e-postadress eller lösenord"_s);
        EXPECT_EQ(failureOf(FirebaseAuthService::signIn(u"nobody@nuqtara.test"_s, u"secret1"_s)),
                  u"Fel e-postadress eller lösenord"_s);
        EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    }
}

TEST_F(Emulator, DisabledUser) {
    const std::string id = account("off@nuqtara.test", "secret1");
    admin("POST", u"/identitytoolkit.googleapis.com/v1/projects/"_s + kProject + u"/accounts:update"_s,
          R"({"localId":")" + id + R"(","disableUser":true})");
    EXPECT_EQ(failureOf(FirebaseAuthService::signIn(u"off@nuqtara.test"_s, u"secret1"_s)),
              u"Kontot är avstängt"_s);
}

TEST_F(Emulator, ResetForKnownAndUnknownAddresses) {
    account("known@nuqtara.test", "secret1");
    EXPECT_EQ(failureOf(FirebaseAuthService::sendPasswordResetEmail(u"known@nuqtara.test"_s)),
              u"(no failure)"_s);
    EXPECT_EQ(failureOf(FirebaseAuthService::sendPasswordResetEmail(u"nobody@nuqtara.test"_s)),
              u"(no failure)"_s);
}

TEST_F(Emulator, TokenRenewalWithValidAndInvalidRefreshTokens) {
    runTask(FirebaseAuthService::signUp(u"renew@nuqtara.test"_s, u"secret1"_s));
    now = kNow.addSecs(3600);  // due
    const QString renewed = runTask(FirebaseAuthService::getValidIdToken());
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_EQ(FirebaseAuthService::expiresAt(), now.addSecs(3600));
    EXPECT_TRUE(FirebaseAuthService::refreshToken().has_value());

    // A refresh token the provider never issued.
    runTask(FirebaseAuthService::saveTokens(
        {{"idToken", "x"}, {"refreshToken", "not-issued-by-the-provider"}, {"expiresIn", "0"}}));
    EXPECT_EQ(failureOf(FirebaseAuthService::getValidIdToken()), u"Sessionen har gått ut. Logga in igen."_s);
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
}

}  // namespace
