#pragma once
// A fixture with loopback HTTPS fakes of the identity provider and the
// backend, a private preference store and a clock the test sets.

#include "fake_https_server.h"
#include "run_task.h"

#include "services/exceptions.h"
#include "services/firebase_auth_service.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zeriko::testing {

using namespace Qt::StringLiterals;

inline const char* kKey = "test-api-key-0123456789abcdefghijklmnop";  // 39 characters
inline const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'800'000'000'123, Qt::UTC);

inline std::string tokens(const std::string& extra = R"("expiresIn":"3600")") {
    return R"({"idToken":"id-1","refreshToken":"refresh-1",)" + extra + "}";
}

// The failure text the screen would show for a task.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& e) {
        return zeriko::userMessage(e);
    }
    return u"(no failure)"_s;
}

struct Identity : ::testing::Test {
    static void SetUpTestSuite() {
        static QTemporaryDir certs;
        FakeHttpsServer::makeCertificate(certs.path());
        qputenv("ZERIKO_EXTRA_CA_FILE", FakeHttpsServer::certificateFile().toUtf8());
        qputenv("ZERIKO_IDENTITY_API_KEY", kKey);
    }

    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        provider = std::make_unique<FakeHttpsServer>();
        backend = std::make_unique<FakeHttpsServer>();
        qputenv("ZERIKO_ACCOUNTS_URL", provider->baseUrl().toUtf8());
        qputenv("ZERIKO_TOKEN_URL", provider->baseUrl().toUtf8());
        qputenv("ZERIKO_BACKEND_URL", backend->baseUrl().toUtf8());
        backend->answer("/v1/account/bootstrap", CannedAnswer{200, "text/plain", ""});
        now = kNow;
        clock.emplace(zeriko::FirebaseAuthService::clockSeam(), &fakeClock);
        zeriko::FirebaseAuthService::signOut();
        zeriko::FirebaseAuthService::settleForTests();
    }

    void TearDown() override {
        zeriko::FirebaseAuthService::signOut();
        zeriko::FirebaseAuthService::settleForTests();
        clock.reset();
    }

    void signedIn(const std::string& answer = tokens()) {
        provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", answer});
        runTask(zeriko::FirebaseAuthService::signIn(u"a@b.se"_s, u"secret1"_s));
        provider->clear();
        backend->clear();
    }

    QTemporaryDir config;
    std::unique_ptr<FakeHttpsServer> provider;
    std::unique_ptr<FakeHttpsServer> backend;
    QDateTime now;
    struct TestClock final : zeriko::Clock {
        const QDateTime* time;
        explicit TestClock(const QDateTime* t) : time(t) {}
        QDateTime nowUtc() const override { return *time; }
    } fakeClock{&now};
    std::optional<zeriko::Seam<zeriko::Clock>::Guard> clock;
};

}  // namespace zeriko::testing
