// Purchases and the subscription portal: the requests and their answers
// against the loopback backend, the currency chooser and the Plans menu.

#include "../support/account_screen.h"

#include "main/choice_dialog.h"
#include "services/billing_service.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

const char* kJson = "application/json";

QStringList optionLabels(ChoiceDialog* chooser) {
    QStringList labels;
    for (QPushButton* b : chooser->options()) labels << b->text();
    return labels;
}

}  // namespace

TEST_F(AccountScreen, BillingRequestsCarryTheCodeThenTheCurrency) {
    signedIn();
    backend->answer("/v1/billing/topup",
                    CannedAnswer{200, kJson, R"({"checkoutUrl":"https://pay.example/t/1"})"});
    backend->answer("/v1/billing/checkout",
                    CannedAnswer{200, kJson, R"({"checkoutUrl":"https://pay.example/c/2?x=1"})"});
    backend->answer("/v1/billing/portal",
                    CannedAnswer{200, kJson, R"({"portalUrl":"https://pay.example/p"})"});

    runTask(BillingService::openTopUp(u"text25k"_s, u"sek"_s));
    EXPECT_EQ(events, (QStringList{u"minimize"_s, u"open https://pay.example/t/1"_s}));
    EXPECT_GE(between(u"minimize"_s, u"open"_s), 150'000'000);
    runTask(BillingService::openCheckout(u"plus"_s, u"usd"_s));
    runTask(BillingService::openPortal());
    EXPECT_EQ(launcher.opened,
              (std::vector<QByteArray>{"https://pay.example/t/1", "https://pay.example/c/2?x=1",
                                       "https://pay.example/p"}));

    const struct {
        const char* path;
        std::string body;
    } expected[] = {
        {"/v1/billing/topup", R"({"pack":"text25k","currency":"sek"})"},
        {"/v1/billing/checkout", R"({"plan":"plus","currency":"usd"})"},
        {"/v1/billing/portal", ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        const auto sent = backend->requestsTo(e.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].header("Authorization"), "Bearer id-1");
        EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
        EXPECT_EQ(sent[0].body, e.body);
    }
}

TEST_F(AccountScreen, BillingCodesAreCheckedBeforeAnyTraffic) {
    // Signed out: a code check that passed would fail on the session instead.
    EXPECT_EQ(failureOf(BillingService::openCheckout(u"gold"_s, u"usd"_s)), u"Ogiltigt abonnemang"_s);
    EXPECT_EQ(failureOf(BillingService::openCheckout(u"Plus"_s, u"usd"_s)), u"Ogiltigt abonnemang"_s);
    EXPECT_EQ(failureOf(BillingService::openTopUp(u"extra7"_s, u"usd"_s)), u"Ogiltigt tilläggspaket"_s);
    EXPECT_EQ(failureOf(BillingService::openTopUp(u"plus"_s, u"usd"_s)), u"Ogiltigt tilläggspaket"_s);
    EXPECT_TRUE(backend->requests().empty());
    // The currency is the backend's to judge.
    EXPECT_EQ(failureOf(BillingService::openTopUp(u"extra10"_s, u"xyz"_s)), u"Du måste logga in"_s);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(AccountScreen, BillingAnswersFollowTheTable) {
    signedIn();
    enum Operation { Checkout, TopUp, Portal };
    struct Case {
        const char* name;
        Operation operation;
        CannedAnswer answer;
        QString failure;
        bool minimized;
        bool opens = true;
    };
    const QString noPage = u"Betalningssidan kunde inte öppnas"_s;
    const QString noAddress = u"Backend returnerade ingen betalningsadress"_s;
    const std::vector<Case> cases{
        {"error text", Checkout, {400, kJson, R"({"error":"Kortet nekades"})"}, u"Kortet nekades"_s, false},
        {"error number", Checkout, {402, kJson, R"({"error":42})"}, u"42"_s, false},
        {"error null",
         Checkout,
         {400, kJson, R"({"error":null})"},
         u"Betalningssidan kunde inte skapas"_s,
         false},
        {"list", Checkout, {500, kJson, "[]"}, u"Betalningssidan kunde inte skapas"_s, false},
        {"address with an error status",
         Checkout,
         {404, kJson, R"({"checkoutUrl":"https://pay.example"})"},
         u"Betalningssidan kunde inte skapas"_s,
         false},
        {"top-up refused",
         TopUp,
         {500, kJson, "{}"},
         u"Betalningssidan för tilläggspaketet kunde inte skapas"_s,
         false},
        {"portal refused",
         Portal,
         {503, kJson, R"({"message":"down"})"},
         u"Subscription management could not be opened"_s,
         false},
        {"2xx list",
         Checkout,
         {200, kJson, "[]"},
         u"type 'array' is not a subtype of type 'Map<String, dynamic>'"_s,
         false},
        {"address empty", Checkout, {200, kJson, R"({"checkoutUrl":""})"}, noAddress, false},
        {"address null", TopUp, {200, kJson, R"({"checkoutUrl":null})"}, noAddress, false},
        {"address missing", TopUp, {200, kJson, R"({"portalUrl":"https://pay.example"})"}, noAddress, false},
        {"portal address missing",
         Portal,
         {200, kJson, R"({"checkoutUrl":"https://pay.example"})"},
         u"Backend returned no portal address"_s,
         false},
        {"a file", Checkout, {200, kJson, R"({"checkoutUrl":"file:///etc/passwd"})"}, noPage, false},
        {"a script", TopUp, {200, kJson, R"j({"checkoutUrl":"javascript:alert(1)"})j"}, noPage, false},
        {"plain http", Checkout, {200, kJson, R"({"checkoutUrl":"http://pay.example/c"})"}, noPage, false},
        {"no host", Checkout, {200, kJson, R"({"checkoutUrl":"https:///c"})"}, noPage, false},
        {"portal as a program",
         Portal,
         {200, kJson, R"({"portalUrl":"ms-settings:privacy"})"},
         u"Subscription management could not be opened"_s,
         false},
        {"plain http on loopback",
         Checkout,
         {200, kJson, R"({"checkoutUrl":"http://127.0.0.1:9/c"})"},
         u"(no failure)"_s,
         true},
        {"browser does not open",
         TopUp,
         {201, kJson, R"({"checkoutUrl":"https://pay.example/t"})"},
         noPage,
         true,
         false},
        {"portal does not open",
         Portal,
         {200, kJson, R"({"portalUrl":"https://pay.example/p"})"},
         u"Subscription management could not be opened"_s,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        launcher.opened.clear();
        launcher.opens = c.opens;
        const char* path = c.operation == Checkout ? "/v1/billing/checkout"
                           : c.operation == TopUp  ? "/v1/billing/topup"
                                                   : "/v1/billing/portal";
        backend->answer(path, c.answer);
        const QString failure =
            failureOf(c.operation == Checkout ? BillingService::openCheckout(u"pro"_s, u"eur"_s)
                      : c.operation == TopUp  ? BillingService::openTopUp(u"extra5"_s, u"eur"_s)
                                              : BillingService::openPortal());
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(events.contains(u"minimize"_s), c.minimized);
        EXPECT_EQ(launcher.opened.size(), c.minimized ? 1u : 0u);
    }
    backend->answer("/v1/billing/checkout", CannedAnswer{502, "text/html", "<html>Bad Gateway</html>"});
    EXPECT_TRUE(failureOf(BillingService::openCheckout(u"plus"_s, u"sek"_s))
                    .startsWith(u"Ogiltigt JSON-svar från servern: "_s))
        << "the decoder's own message, whatever the status";
}

TEST_F(AccountScreen, BuyingAPackChoosesTheCurrencyThenOpensTheTopUpPage) {
    signedIn();
    backend->answer("/v1/billing/topup",
                    CannedAnswer{200, kJson, R"({"checkoutUrl":"https://pay.example/t/9"})"});
    auto flow = screen->state()->chooseCurrencyAndPurchase(u"text25k"_s);
    ChoiceDialog* chooser = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chooser = screen->findChild<ChoiceDialog*>()) != nullptr; }));
    EXPECT_EQ(events, QStringList{u"focusable true"_s});
    EXPECT_EQ(chooser->title()->text(), u"Choose currency / اختر العملة"_s);
    EXPECT_EQ(optionLabels(chooser), (QStringList{
                                         u"USD – US Dollar / دولار أمريكي"_s,
                                         u"EUR – Euro / يورو"_s,
                                         u"SEK – Swedish krona / كرونة سويدية"_s,
                                         u"SAR – Saudi riyal / ريال سعودي"_s,
                                         u"AED – UAE dirham / درهم إماراتي"_s,
                                         u"EGP – Egyptian pound / جنيه مصري"_s,
                                     }));
    QTest::mouseClick(chooser->options()[2], Qt::LeftButton);
    runTask(std::move(flow));
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s, u"minimize"_s,
                                   u"open https://pay.example/t/9"_s}));
    EXPECT_EQ(backend->requestsTo("/v1/billing/topup").at(0).body, R"({"pack":"text25k","currency":"sek"})");
    EXPECT_EQ(notices, QStringList{u"The payment page for extra hours opened in the browser / "
                                   u"تم فتح صفحة الدفع للساعات الإضافية في المتصفح"_s});
    EXPECT_EQ(colors, std::vector<QRgb>{0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->findChildren<ChoiceDialog*>().isEmpty(); }));
}

TEST_F(AccountScreen, APlanGoesToTheCheckoutAndAFailureIsRed) {
    signedIn();
    const auto buy = [this](const QString& code, int option) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->findChildren<ChoiceDialog*>().isEmpty(); }));
        auto flow = screen->state()->chooseCurrencyAndPurchase(code);
        ChoiceDialog* chooser = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (chooser = screen->findChild<ChoiceDialog*>()) != nullptr; }));
        QTest::mouseClick(chooser->options()[option], Qt::LeftButton);
        runTask(std::move(flow));
    };
    backend->answer("/v1/billing/checkout",
                    CannedAnswer{200, kJson, R"({"checkoutUrl":"https://pay.example/c"})"});
    buy(u"pro"_s, 1);
    EXPECT_EQ(backend->requestsTo("/v1/billing/checkout").at(0).body, R"({"plan":"pro","currency":"eur"})");
    EXPECT_EQ(notices, QStringList{u"Betalningssidan öppnades i webbläsaren"_s});

    backend->answer("/v1/billing/checkout", CannedAnswer{400, kJson, R"({"error":"Kortet nekades"})"});
    events.clear();
    buy(u"plus"_s, 5);
    EXPECT_EQ(backend->requestsTo("/v1/billing/checkout").at(1).body, R"({"plan":"plus","currency":"egp"})");
    EXPECT_EQ(notices.last(), u"Kortet nekades"_s);
    EXPECT_EQ(colors.back(), kErrorNoticeColor);
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s})) << "not minimized";
}

TEST_F(AccountScreen, ClosingTheChooserOutsideBuysNothing) {
    signedIn();
    auto flow = screen->state()->chooseCurrencyAndPurchase(u"extra5"_s);
    ChoiceDialog* chooser = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chooser = screen->findChild<ChoiceDialog*>()) != nullptr; }));
    QTest::mouseClick(chooser->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    runTask(std::move(flow));
    EXPECT_TRUE(backend->requests().empty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s}));
}

TEST_F(AccountScreen, ThePortalOpensWithoutAChooserAndSaysNothing) {
    signedIn();
    backend->answer("/v1/billing/portal",
                    CannedAnswer{200, kJson, R"({"portalUrl":"https://pay.example/p"})"});
    runTask(screen->state()->openSubscriptionPortal());
    EXPECT_EQ(events, (QStringList{u"minimize"_s, u"open https://pay.example/p"_s}));
    EXPECT_TRUE(notices.isEmpty());
    backend->answer("/v1/billing/portal", CannedAnswer{500, kJson, "{}"});
    runTask(screen->state()->openSubscriptionPortal());
    EXPECT_EQ(notices, QStringList{u"Subscription management could not be opened"_s});
    EXPECT_EQ(colors, std::vector<QRgb>{kErrorNoticeColor});
}

TEST_F(AccountScreen, ThePlansMenuListsItsGroupsAndStartsTheChosenPurchase) {
    QToolButton* plans = nullptr;
    for (QToolButton* b : screen->findChildren<QToolButton*>())
        if (b->toolTip() == u"Plans / الخطط"_s) plans = b;
    ASSERT_NE(plans, nullptr);
    QStringList entries;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            entries << (a->isSeparator() ? u"—"_s : a->text());
            if (a->text().startsWith(u"+25,000"_s)) pick = a;
        }
        if (pick) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pick).center());
    });
    QTest::mouseClick(plans, Qt::LeftButton);
    EXPECT_EQ(entries, (QStringList{
                           u"Account status / حالة الحساب"_s,
                           u"Manage subscription / إدارة الاشتراك"_s,
                           u"—"_s,
                           u"Plus – 5 hours / بلس – ٥ ساعات"_s,
                           u"Pro – 20 hours / برو – ٢٠ ساعة"_s,
                           u"—"_s,
                           u"+5 extra hours / ٥ ساعات إضافية"_s,
                           u"+10 extra hours / ١٠ ساعات إضافية"_s,
                           u"—"_s,
                           u"+25,000 reading characters / ٢٥٬٠٠٠ حرف قراءة"_s,
                           u"+50,000 reading characters / ٥٠٬٠٠٠ حرف قراءة"_s,
                           u"+100,000 reading characters / ١٠٠٬٠٠٠ حرف قراءة"_s,
                       }));
    // The pack's purchase starts with the currency chooser.
    ChoiceDialog* chooser = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chooser = screen->findChild<ChoiceDialog*>()) != nullptr; }));
    QTest::mouseClick(chooser->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s}));
}
