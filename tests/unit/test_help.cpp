// The About dialog and the prepared support and rating e-mails.

#include "../support/account_screen.h"

#include "main/info_dialog.h"
#include "services/mail_link.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zeriko;
using namespace zeriko::testing;

namespace {

struct Help : AccountScreen {
    void SetUp() override {
        qputenv("ZERIKO_SUPPORT_EMAIL", "help@example.org");
        qputenv("ZERIKO_WEBSITE", "www.example.org");
        AccountScreen::SetUp();
    }
    void TearDown() override {
        AccountScreen::TearDown();
        qunsetenv("ZERIKO_SUPPORT_EMAIL");
        qunsetenv("ZERIKO_WEBSITE");
    }
    InfoDialog* openAbout() {
        flow.emplace(screen->state()->showAboutDialog());
        InfoDialog* dialog = nullptr;
        return QTest::qWaitFor([&] { return (dialog = screen->findChild<InfoDialog*>()) != nullptr; })
                   ? dialog
                   : nullptr;
    }
    std::optional<QCoro::Task<>> flow;
};

const QByteArray kSupportMail =
    "mailto:help@example.org?subject=Nuqtara%20support%20request&body=Please%20describe%20the%20problem%20%"
    "2F%20"
    "%D9%8A%D8%B1%D8%AC%D9%89%20%D9%88%D8%B5%D9%81%20%D8%A7%D9%84%D9%85%D8%B4%D9%83%D9%84%D8%A9%3A%0A%0AApp%"
    "20"
    "version%3A%0AWindows%20version%3A%0A";
const QByteArray kRatingMail =
    "mailto:help@example.org?subject=Nuqtara%20app%20feedback&body=Rating%20(1%E2%80%935)%3A%20%0A%"
    "0AFeedback%3A%0A";

}  // namespace

TEST(MailLink, ComponentsArePercentEncodedLikeAUriComponent) {
    EXPECT_EQ(mail_link::encodeComponent(u"a-z_A.Z~0!9*'()"_s), "a-z_A.Z~0!9*'()");
    EXPECT_EQ(mail_link::encodeComponent(u" +/:?&=#\n–ب"_s), "%20%2B%2F%3A%3F%26%3D%23%0A%E2%80%93%D8%A8");
}

TEST_F(Help, TheAboutDialogSaysItAllInOrder) {
    InfoDialog* dialog = openAbout();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(events, QStringList{u"focusable true"_s});
    EXPECT_EQ(dialog->title()->text(), u"Zeriko / زيريكو"_s);
    const QStringList expected{
        u"Type Arabic in the last active application using the on-screen keyboard and tashkeel buttons."_s,
        u"اكتب باللغة العربية في آخر تطبيق نشط باستخدام لوحة المفاتيح وأزرار التشكيل."_s,
        u"Translation and full Tashkeel / الترجمة والتشكيل الكامل"_s,
        u"Paste or type a complete text, then press the Tashkeel button. Arabic text receives automatic tashkeel. Text written in another language is translated into Arabic and then receives tashkeel."_s,
        u"الصق نصًّا كاملًا أو اكتبه، ثم اضغط على زر تشكيل النص. يُضاف التشكيل تلقائيًّا إلى النص العربي. وإذا كان النص بلغة أخرى، يُترجم إلى العربية ثم يُضاف إليه التشكيل."_s,
        u"Voice typing / الكتابة الصوتية"_s,
        u"Voice typing converts Arabic speech into text with tashkeel."_s,
        u"تحوّل الكتابة الصوتية الكلام العربي إلى نص مع التشكيل."_s,
        u"Voice dialect / اللهجة الصوتية"_s,
        u"Use the voice-dialect icon in the top bar to choose the Arabic dialect that best matches your speech. Auto is the default. Your selection is saved and used for future recordings."_s,
        u"استخدم أيقونة اللهجة الصوتية في الشريط العلوي لاختيار اللهجة العربية الأقرب إلى كلامك. الوضع التلقائي هو الافتراضي، ويُحفَظ اختيارك للتسجيلات القادمة."_s,
        u"Available: Auto, Levantine, Gulf, Egyptian, Iraqi, Maghreb and Standard Arabic."_s,
        u"المتاح: تلقائي، شامي، خليجي، مصري، عراقي، مغاربي وفصحى."_s,
        u"After pressing the microphone, wait for the recording status before speaking. After Stop, the app keeps a short audio tail to capture the final word."_s,
        u"بعد الضغط على الميكروفون، انتظر ظهور حالة التسجيل قبل الكلام. وبعد الضغط على الإيقاف، يحتفظ التطبيق بجزء صوتي قصير لالتقاط الكلمة الأخيرة."_s,
        u"Plans / الخطط"_s,
        u"Free — Keyboard only, without voice typing.\nمجاني — لوحة المفاتيح فقط دون الكتابة الصوتية."_s,
        u"Plus — 5 voice hours per month.\nبلس — ٥ ساعات صوتية شهرياً."_s,
        u"Pro — 20 voice hours per month.\nبرو — ٢٠ ساعة صوتية شهرياً."_s,
        u"Extra hours — One-time purchase for active Plus or Pro customers. Unused extra hours remain until they are used."_s,
        u"الساعات الإضافية — شراء لمرة واحدة لعملاء بلس أو برو، وتبقى حتى يتم استخدامها."_s,
        u"Prices are displayed in the selected currency on Stripe Checkout."_s,
        u"تظهر الأسعار بالعملة المختارة في صفحة الدفع."_s,
        u"Support / الدعم"_s,
        u"help@example.org"_s,
        u"www.example.org"_s,
        u"Use the Support button for help or the rating button to send feedback by email."_s,
        u"استخدم زر الدعم للحصول على المساعدة أو زر التقييم لإرسال ملاحظاتك عبر البريد الإلكتروني."_s,
    };
    const QList<QLabel*> lines = dialog->lines();
    QStringList texts, bold, rightToLeft, rightAligned, selectable;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QLabel* l = lines[i];
        const QString n = QString::number(i + 1);
        texts << l->text();
        if (l->font().bold()) bold << n;
        if (l->layoutDirection() == Qt::RightToLeft) rightToLeft << n;
        if ((l->alignment() & (Qt::AlignRight | Qt::AlignAbsolute)) == (Qt::AlignRight | Qt::AlignAbsolute))
            rightAligned << n;
        if (l->textInteractionFlags() & Qt::TextSelectableByMouse) selectable << n;
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(bold, (QStringList{u"3"_s, u"6"_s, u"9"_s, u"16"_s, u"24"_s}));
    EXPECT_EQ(rightToLeft,
              (QStringList{u"2"_s, u"5"_s, u"8"_s, u"11"_s, u"13"_s, u"15"_s, u"21"_s, u"23"_s, u"28"_s}));
    EXPECT_EQ(rightAligned, QStringList{u"5"_s});
    EXPECT_EQ(selectable, QStringList{u"25"_s});
    ASSERT_EQ(dialog->actions().size(), 2);
    EXPECT_EQ(dialog->actions()[0]->text(), u"Support / الدعم"_s);
    EXPECT_EQ(dialog->actions()[1]->text(), u"Rate the app / قيّم التطبيق"_s);
    EXPECT_EQ(dialog->closeButton()->text(), u"Close / إغلاق"_s);

    // Clicking outside closes it like the close button.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    runTask(std::move(*flow));
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s}));
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(Help, SupportClosesTheDialogMinimizesAndOpensThePreparedMail) {
    InfoDialog* dialog = openAbout();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->actions()[0], Qt::LeftButton);
    runTask(std::move(*flow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->findChildren<InfoDialog*>().isEmpty(); }));
    EXPECT_EQ(events, (QStringList{u"focusable true"_s, u"focusable false"_s, u"minimize"_s,
                                   u"open "_s + QString::fromLatin1(kSupportMail), u"focusable false"_s}));
    EXPECT_GE(between(u"minimize"_s, u"open"_s), 200'000'000);
    EXPECT_EQ(launcher.opened, std::vector<QByteArray>{kSupportMail});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(Help, RatingWithoutAMailProgramNamesTheAddress) {
    launcher.opens = false;
    InfoDialog* dialog = openAbout();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->actions()[1], Qt::LeftButton);
    runTask(std::move(*flow));
    EXPECT_EQ(launcher.opened, std::vector<QByteArray>{kRatingMail});
    EXPECT_TRUE(events.contains(u"minimize"_s));
    EXPECT_EQ(notices, QStringList{u"Could not open the email app. Contact help@example.org"_s});
    EXPECT_EQ(colors, std::vector<QRgb>{0});
}
