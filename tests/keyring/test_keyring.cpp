// Tokens in the Secret Service: run by run_keyring.sh inside a private session
// bus with an unlocked keyring.

#include "../support/run_task.h"

#include "services/exceptions.h"
#include "services/firebase_auth_service.h"
#include "services/preference_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeriko::FirebaseAuthService;
using zeriko::testing::runTask;
namespace prefs = zeriko::preference_store;

TEST(SecretService, TokensLeaveThePreferenceFileAndComeBack) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    runTask(FirebaseAuthService::saveTokens({{"idToken", "kept-in-keyring-id"},
                                             {"refreshToken", "kept-in-keyring-refresh"},
                                             {"expiresIn", 3600}}));

    QFile file(prefs::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("kept-in-keyring")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("secret-service:firebase_id_token"));

    FirebaseAuthService::signOut();  // memory only, until the removal runs
    runTask(FirebaseAuthService::initialize());
    EXPECT_EQ(FirebaseAuthService::refreshToken(), u"kept-in-keyring-refresh"_s);

    // A plain entry (written before the keyring existed) still reads.
    prefs::writeText(u"firebase_id_token"_s, u"plain-id"_s);
    EXPECT_EQ(prefs::readSecret(u"firebase_id_token"_s), u"plain-id"_s);

    FirebaseAuthService::signOut();
    FirebaseAuthService::settleForTests();
    EXPECT_FALSE(prefs::readSecret(u"firebase_refresh_token"_s).has_value());
    EXPECT_EQ(prefs::protection().unprotect(u"firebase_refresh_token"_s,
                                            u"secret-service:firebase_refresh_token"_s),
              std::nullopt)
        << "the keyring entry is gone too";
}

// A sign-in kept in the keyring for the next run, in the folder the script
// names (the second run has no keyring).
TEST(SecretService, LeavesASignInForTheNextRun) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("NUQTARA_KEPT_CONFIG"));
    runTask(FirebaseAuthService::saveTokens(
        {{"idToken", "kept-id"}, {"refreshToken", "kept-refresh"}, {"expiresIn", 3600}}));
    EXPECT_EQ(prefs::readText(u"firebase_id_token"_s), u"secret-service:firebase_id_token"_s);
}

// Run with no session bus: the keyring holding the sign-in cannot be reached.
TEST(KeyringGone, StartsSignedOutKeepsTheEntriesAndNeverWritesTokensInTheClear) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("NUQTARA_KEPT_CONFIG"));
    ::testing::internal::CaptureStderr();
    runTask(FirebaseAuthService::initialize());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(err,
              "nuqtara.identity: the keyring is locked or unavailable: signed out for this run, the "
              "stored sign-in is kept\n");
    FirebaseAuthService::settleForTests();
    EXPECT_EQ(prefs::readText(u"firebase_id_token"_s), u"secret-service:firebase_id_token"_s);
    EXPECT_EQ(prefs::readText(u"firebase_refresh_token"_s), u"secret-service:firebase_refresh_token"_s);
    EXPECT_TRUE(prefs::readInteger(u"firebase_expires_at"_s).has_value());

    // A new sign-in in this run fails to store rather than downgrade.
    EXPECT_THROW(runTask(FirebaseAuthService::saveTokens(
                     {{"idToken", "new-id"}, {"refreshToken", "new-refresh"}, {"expiresIn", 3600}})),
                 zeriko::ReadableError);
    QFile file(prefs::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("new-"));
    EXPECT_EQ(prefs::readText(u"firebase_id_token"_s), u"secret-service:firebase_id_token"_s);
}
