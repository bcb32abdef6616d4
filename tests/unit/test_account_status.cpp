// Account status: the request, its answers, the formatters and the dialog.

#include "../support/account_screen.h"

#include "main/info_dialog.h"
#include "services/billing_service.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zeriko;
using namespace zeriko::testing;
using json = nlohmann::json;

TEST(AccountStatus, FormattersFollowTheTable) {
    struct Case {
        json value;
        QString seconds, characters;
    };
    const std::vector<Case> cases{
        {0, u"0h 0m 0s"_s, u"0"_s},
        {999, u"0h 16m 39s"_s, u"999"_s},
        {3600, u"1h 0m 0s"_s, u"3,600"_s},
        {"3600", u"1h 0m 0s"_s, u"3,600"_s},
        {3725, u"1h 2m 5s"_s, u"3,725"_s},
        {90000, u"25h 0m 0s"_s, u"90,000"_s},
        {100000, u"27h 46m 40s"_s, u"100,000"_s},
        {1234567, u"342h 56m 7s"_s, u"1,234,567"_s},
        {12.5, u"0h 0m 0s"_s, u"0"_s},
        {nullptr, u"0h 0m 0s"_s, u"0"_s},
        {"abc", u"0h 0m 0s"_s, u"0"_s},
        {-3725, u"-1h 2m 5s"_s, u"-3,725"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(formatSeconds(&c.value), c.seconds);
        EXPECT_EQ(formatCharacters(&c.value), QChar(0x2066) + c.characters + QChar(0x2069));
    }
    EXPECT_EQ(formatSeconds(nullptr), u"0h 0m 0s"_s) << "a missing member";
}

TEST_F(Identity, AccountStatusRequestAndAnswers) {
    EXPECT_EQ(failureOf(BillingService::getAccountStatus()), u"Du måste logga in"_s);
    signedIn();
    backend->answer("/v1/account/status",
                    CannedAnswer{200, "application/json", R"({"plan":"pro","extraSeconds":3600})"});
    const json status = runTask(BillingService::getAccountStatus());
    EXPECT_EQ(status.at("plan"), "pro");
    const auto sent = backend->requestsTo("/v1/account/status");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer id-1");
    EXPECT_EQ(sent[0].header("Content-Type"), "");
    EXPECT_TRUE(sent[0].body.empty());
    struct Case {
        CannedAnswer answer;
        QString failure;
    };
    const std::vector<Case> cases{
        {{200, "application/json", "[]"}, u"Account status could not be loaded"_s},
        {{500, "application/json", R"({"error":"down"})"}, u"Account status could not be loaded"_s},
        {{404, "application/json", R"({"plan":"pro"})"}, u"Account status could not be loaded"_s},
    };
    for (const Case& c : cases) {
        backend->answer("/v1/account/status", c.answer);
        EXPECT_EQ(failureOf(BillingService::getAccountStatus()), c.failure);
    }
    backend->answer("/v1/account/status", CannedAnswer{502, "text/html", "<html>Bad Gateway</html>"});
    EXPECT_TRUE(
        failureOf(BillingService::getAccountStatus()).startsWith(u"Ogiltigt JSON-svar från servern: "_s))
        << "the decoder's own message, whatever the status";
}

TEST_F(AccountScreen, AccountStatusDialogOnTheScreen) {
    // Failure: a red notice, no dialog, and the window back to non-focusable.
    runTask(screen->state()->showAccountStatusDialog());
    EXPECT_EQ(notices, QStringList{u"Du måste logga in"_s});
    EXPECT_EQ(events, QStringList{u"focusable false"_s});
    EXPECT_TRUE(screen->findChildren<InfoDialog*>().isEmpty());

    signedIn();
    backend->answer("/v1/account/status",
                    CannedAnswer{200, "application/json",
                                 R"({"plan":"pro","includedRemainingSeconds":3725,"extraSeconds":"3600",
                                     "totalRemainingSeconds":12.5,"includedTextRemainingCharacters":100000,
                                     "extraTextCharacters":null,"totalTextRemainingCharacters":0})"});
    events.clear();
    auto flow = screen->state()->showAccountStatusDialog();
    InfoDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = screen->findChild<InfoDialog*>()) != nullptr; }));
    EXPECT_EQ(events, QStringList{u"focusable true"_s});
    EXPECT_EQ(dialog->title()->text(), u"Account / الحساب"_s);
    QStringList lines;
    for (QLabel* l : dialog->lines()) lines << l->text();
    const QChar lri(0x2066), pdi(0x2069);
    EXPECT_EQ(lines, (QStringList{
                         u"Plan / الخطة: PRO"_s,
                         u"Included remaining / المتبقي الشهري: "_s + lri + u"1h 2m 5s"_s + pdi,
                         u"Extra hours / الساعات الإضافية: "_s + lri + u"1h 0m 0s"_s + pdi,
                         u"Total remaining / إجمالي المتبقي: "_s + lri + u"0h 0m 0s"_s + pdi,
                         u"Monthly reading characters / أحرف القراءة الشهرية: "_s + lri + u"100,000"_s + pdi,
                         u"Extra reading characters / أحرف القراءة الإضافية: "_s + lri + u"0"_s + pdi,
                         u"Total reading characters / إجمالي أحرف القراءة: "_s + lri + u"0"_s + pdi,
                         u"Subscription status / حالة الاشتراك: —"_s,
                     }));
    EXPECT_TRUE(dialog->lines()[0]->font().bold());
    EXPECT_EQ(dialog->closeButton()->text(), u"Close / إغلاق"_s);
    // A click outside closes it.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    runTask(std::move(flow));
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s}));
    EXPECT_EQ(notices.size(), 1);
}
