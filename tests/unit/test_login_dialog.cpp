// The login and reset-password dialogs and the sign-in flow of the screen,
// on the real widgets, against the loopback fakes.

#include "../support/identity_fixture.h"

#include "main/busy_button.h"
#include "main/login_dialog.h"
#include "main/reset_dialog.h"
#include "main/zeriko_app.h"
#include "main/zeriko_screen.h"
#include "main/zeriko_screen_state.h"
#include "services/preference_store.h"
#include "services/window_focus_service.h"

#include <messenger.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <future>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// The real screen runs the sign-in flow; the host's focus requests are
// answered by a fake messenger.
struct LoginDialogTest : Identity {
    static void SetUpTestSuite() {
        Identity::SetUpTestSuite();
        ZerikoApp::applyTheme(qEnvironmentVariable("NUQTARA_ASSETS"));
    }
    void SetUp() override {
        Identity::SetUp();
        messenger.setMethodCallHandler("zeriko/window_focus",
                                       [this](const engine::MethodCall& call, auto reply) {
                                           focusable.push_back(call.arguments.toBool());
                                           reply->success(true);
                                       });
        screen = std::make_unique<ZerikoScreen>(false, qEnvironmentVariable("NUQTARA_ASSETS"),
                                                [](std::function<void()> f) { QTimer::singleShot(0, f); });
        screen->resize(800, 600);
        screen->show();
        QObject::connect(screen->state(), &ZerikoScreenState::notice,
                         [this](const QString& t, QRgb) { notices << t; });
        running = std::make_unique<QCoro::Task<>>(watch(screen->state()->showLoginDialog(), &finished));
        ASSERT_TRUE(pumpUntil([&] { return (dialog = screen->findChild<LoginDialog*>()) != nullptr; }));
    }
    static QCoro::Task<> watch(QCoro::Task<> task, bool* done) {
        co_await task;
        *done = true;
    }
    // The provider holds its answer until the test lets it go.
    std::promise<void>& holdSignIn(const CannedAnswer& answer) {
        release = std::make_unique<std::promise<void>>();
        std::shared_future<void> gate = release->get_future().share();
        provider->answer("/v1/accounts:signInWithPassword", [gate, answer](const SeenRequest&) {
            gate.wait();
            return answer;
        });
        return *release;
    }
    bool signedIn() const { return screen->state()->flags().isSignedIn; }
    void TearDown() override {
        // Never leave the server thread waiting.
        if (release) try {
                release->set_value();
            } catch (const std::future_error&) {
            }
        Identity::TearDown();
    }

    engine::QueuedMessenger messenger;
    Seam<engine::Messenger>::Guard fakeHost{window_focus_service::messengerSeam(), &messenger};
    std::vector<bool> focusable;
    QStringList notices;
    std::unique_ptr<ZerikoScreen> screen;
    LoginDialog* dialog = nullptr;
    bool finished = false;
    std::unique_ptr<QCoro::Task<>> running;
    std::unique_ptr<std::promise<void>> release;
};

TEST_F(LoginDialogTest, LabelsAndEnterRules) {
    EXPECT_TRUE(dialog->emailField()->hasFocus() || QApplication::focusWidget() == dialog->emailField());
    EXPECT_EQ(dialog->forgotButton()->text(), u"Forgot password? / نسيت كلمة المرور؟"_s);
    EXPECT_EQ(dialog->cancelButton()->text(), u"cancel"_s);
    EXPECT_EQ(dialog->createButton()->text(), u"Create account"_s);
    EXPECT_EQ(dialog->logInButton()->text(), u"Log in"_s);
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->passwordField()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), 0x2022);
    EXPECT_EQ(dialog->width(), 360 + 48);

    provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", tokens()});
    QTest::keyClicks(dialog->emailField(), u"a@b.se"_s);
    QTest::keyClick(dialog->emailField(), Qt::Key_Return);
    QTest::qWait(200);
    EXPECT_TRUE(provider->requests().empty()) << "Enter in the e-mail field does not sign in";

    QTest::keyClicks(dialog->passwordField(), u"secret1"_s);
    QTest::keyClick(dialog->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_TRUE(signedIn());
    EXPECT_TRUE(FirebaseAuthService::isSignedIn());
}

TEST_F(LoginDialogTest, BusyWhileTheRequestRunsThenTheErrorLine) {
    std::promise<void>& gate =
        holdSignIn({400, "application/json", R"({"error":{"message":"INVALID_PASSWORD"}})"});
    dialog->emailField()->setText(u" a@b.se "_s);
    dialog->passwordField()->setText(u"wrong-pw"_s);
    QTest::mouseClick(dialog->logInButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !provider->requests().empty(); }));

    EXPECT_TRUE(dialog->isBusy());
    for (QPushButton* b :
         {dialog->forgotButton(), dialog->createButton(), static_cast<QPushButton*>(dialog->logInButton())})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(dialog->cancelButton()->isEnabled()) << "a server that never answers can be left";
    EXPECT_TRUE(dialog->logInButton()->spinner()->isVisible());
    EXPECT_TRUE(dialog->logInButton()->text().isEmpty());
    EXPECT_TRUE(dialog->emailField()->isEnabled());            // fields stay editable
    QTest::keyClick(dialog->passwordField(), Qt::Key_Return);  // a second submit while busy does nothing

    gate.set_value();
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isBusy(); }));
    EXPECT_EQ(provider->requests().size(), 1u);
    EXPECT_TRUE(dialog->errorLine()->isVisible());
    EXPECT_EQ(dialog->errorLine()->text(), u"Fel e-postadress eller lösenord"_s);
    EXPECT_EQ(dialog->errorLine()->palette().color(QPalette::WindowText), QColor(0xD3, 0x2F, 0x2F));
    EXPECT_EQ(dialog->emailField()->text(), u" a@b.se "_s);
    EXPECT_FALSE(finished) << "the dialog stays open";
    EXPECT_TRUE(dialog->logInButton()->isEnabled());
    EXPECT_EQ(dialog->logInButton()->text(), u"Log in"_s);
}

TEST_F(LoginDialogTest, CreateAccountChecksThePasswordLocallyAndCancelCloses) {
    const int heightBefore = dialog->height();
    dialog->emailField()->setText(u"a@b.se"_s);
    dialog->passwordField()->setText(u"12345"_s);
    QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return dialog->errorLine()->isVisible(); }));
    EXPECT_EQ(dialog->errorLine()->text(), u"Lösenordet måste innehålla minst 6 tecken"_s);
    EXPECT_TRUE(provider->requests().empty());
    // The card grows for the error line instead of squeezing it, and stays centred.
    ASSERT_TRUE(pumpUntil([&] { return dialog->height() > heightBefore; }));
    QTest::qWait(50);  // the queued placement
    EXPECT_GE(dialog->errorLine()->height(),
              dialog->errorLine()->heightForWidth(dialog->errorLine()->width()));
    EXPECT_EQ(dialog->geometry().center().y(), dialog->parentWidget()->rect().center().y());

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_FALSE(signedIn());
}

TEST_F(LoginDialogTest, ResetDialogOpensWithTheTrimmedAddressAndShowsTheSentState) {
    provider->answer("/v1/accounts:sendOobCode",
                     CannedAnswer{400, "application/json", R"({"error":{"message":"EMAIL_NOT_FOUND"}})"});
    dialog->emailField()->setText(u"  nobody@b.se "_s);
    QTest::mouseClick(dialog->forgotButton(), Qt::LeftButton);
    ResetDialog* reset = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (reset = screen->findChild<ResetDialog*>()) && reset->isVisible(); }));
    EXPECT_EQ(reset->emailField()->text(), u"nobody@b.se"_s);
    EXPECT_EQ(reset->closeButton()->text(), u"Cancel / إلغاء"_s);
    EXPECT_EQ(reset->sendButton()->text(), u"Send reset link / إرسال الرابط"_s);
    EXPECT_EQ(reset->width(), 380 + 48);

    QTest::keyClick(reset->emailField(), Qt::Key_Return);  // Enter sends here
    ASSERT_TRUE(pumpUntil([&] { return reset->isSent(); }));
    EXPECT_TRUE(reset->confirmation()->isVisible());
    EXPECT_FALSE(reset->prompt()->isVisible());
    EXPECT_FALSE(reset->emailField()->isVisible());
    EXPECT_FALSE(reset->sendButton()->isVisible());
    EXPECT_EQ(reset->closeButton()->text(), u"Close / إغلاق"_s);
    EXPECT_TRUE(reset->confirmation()->text().startsWith(
        u"If an account exists for this e-mail, a password reset link has been sent."_s));
    const auto sent = provider->requestsTo("/v1/accounts:sendOobCode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"requestType":"PASSWORD_RESET","email":"nobody@b.se"})");

    QPointer<ResetDialog> gone(reset);
    QTest::mouseClick(reset->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(pumpUntil([&] { return !gone || !gone->isVisible(); }));
    EXPECT_FALSE(finished) << "the login dialog is unchanged";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LoginDialogTest, TheWindowIsFocusableOnlyWhileTheDialogIsOpen) {
    EXPECT_EQ(focusable, std::vector<bool>{true});
    provider->answer("/v1/accounts:signInWithPassword", CannedAnswer{200, "application/json", tokens()});
    dialog->emailField()->setText(u"a@b.se"_s);
    dialog->passwordField()->setText(u"secret1"_s);
    QTest::keyClick(dialog->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(focusable, (std::vector<bool>{true, false}));
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(notices, QStringList{u"You are now logged in"_s});

    // Sign-out: no question, no notice; the session and the flag go at once.
    screen->state()->signOut();
    EXPECT_FALSE(signedIn());
    EXPECT_FALSE(FirebaseAuthService::isSignedIn());
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(LoginDialogTest, ASecondLoginWhileOneRunsOpensNoSecondDialog) {
    // Also the double click that lands within the first one's wait.
    runTask(screen->state()->showLoginDialog());
    QTest::qWait(200);
    EXPECT_EQ(screen->findChildren<LoginDialog*>().size(), 1);
    EXPECT_EQ(focusable, std::vector<bool>{true});
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(focusable, (std::vector<bool>{true, false}));
    EXPECT_TRUE(pumpUntil([&] { return screen->findChildren<LoginDialog*>().isEmpty(); }));
    // The flow is free again afterwards.
    auto again = screen->state()->showLoginDialog();
    EXPECT_TRUE(pumpUntil([&] { return screen->findChildren<LoginDialog*>().size() == 1; }));
    QTest::mouseClick(screen->findChild<LoginDialog*>()->cancelButton(), Qt::LeftButton);
    runTask(std::move(again));
}

TEST_F(LoginDialogTest, CancelWhileTheServerNeverAnswersDropsTheRequest) {
    holdSignIn({200, "application/json", tokens()});
    dialog->emailField()->setText(u"a@b.se"_s);
    dialog->passwordField()->setText(u"secret1"_s);
    QTest::mouseClick(dialog->logInButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !provider->requests().empty() && dialog->isBusy(); }));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(focusable, (std::vector<bool>{true, false}));
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(pumpUntil([&] { return screen->findChildren<LoginDialog*>().isEmpty(); }))
        << "the scrim no longer covers the keys";
    release->set_value();
    release.reset();
    QTest::qWait(100);
    EXPECT_FALSE(FirebaseAuthService::isSignedIn()) << "the late answer is dropped";
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(LoginDialogTest, ServerTextIsShownAsPlainText) {
    provider->answer("/v1/accounts:signInWithPassword",
                     CannedAnswer{400, "application/json", R"({"error":{"message":"<b>bold</b>"}})"});
    dialog->emailField()->setText(u"a@b.se"_s);
    dialog->passwordField()->setText(u"secret1"_s);
    QTest::mouseClick(dialog->logInButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return dialog->errorLine()->isVisible(); }));
    EXPECT_EQ(dialog->errorLine()->text(), u"<b>bold</b>"_s);
    EXPECT_EQ(dialog->errorLine()->textFormat(), Qt::PlainText);
    Q_EMIT screen->state()->notice(u"<h1>502</h1>"_s, 0);
    EXPECT_EQ(screen->noticeLabel()->textFormat(), Qt::PlainText);
}

}  // namespace
