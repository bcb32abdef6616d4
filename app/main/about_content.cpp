#include "about_content.h"

#include "icons.h"

namespace zeriko {
namespace {

using Line = InfoDialogModel::Line;

Line english(const QString& text) {
    return {text};
}
Line heading(const QString& text) {
    return {text, true};
}
Line arabic(const QString& text) {
    Line line{text};
    line.rightToLeft = true;
    return line;
}

}  // namespace

void fillAboutDialog(InfoDialogModel& model, const QString& supportEmail, const QString& website) {
    model.title = QStringLiteral("Zeriko / زيريكو");
    model.titleIcon = icons::kInfoOutline;
    model.closeLabel = QStringLiteral("Close / إغلاق");
    model.scrollable = true;
    model.contentWidth = 540;
    Line explained = arabic(QStringLiteral(
        "الصق نصًّا كاملًا أو اكتبه، ثم اضغط على زر تشكيل النص. يُضاف التشكيل تلقائيًّا إلى النص العربي. "
        "وإذا كان النص بلغة أخرى، يُترجم إلى العربية ثم يُضاف إليه التشكيل."));
    explained.rightAligned = true;
    Line mailbox = english(supportEmail);
    mailbox.selectable = true;
    model.lines = {
        english(QStringLiteral(
            "Type Arabic in the last active application using the on-screen keyboard and tashkeel buttons.")),
        arabic(QStringLiteral("اكتب باللغة العربية في آخر تطبيق نشط باستخدام لوحة المفاتيح وأزرار التشكيل.")),
        heading(QStringLiteral("Translation and full Tashkeel / الترجمة والتشكيل الكامل")),
        english(QStringLiteral("Paste or type a complete text, then press the Tashkeel button. Arabic text "
                               "receives automatic tashkeel. Text written in another language is translated "
                               "into Arabic and then receives tashkeel.")),
        explained,
        heading(QStringLiteral("Voice typing / الكتابة الصوتية")),
        english(QStringLiteral("Voice typing converts Arabic speech into text with tashkeel.")),
        arabic(QStringLiteral("تحوّل الكتابة الصوتية الكلام العربي إلى نص مع التشكيل.")),
        heading(QStringLiteral("Voice dialect / اللهجة الصوتية")),
        english(QStringLiteral("Use the voice-dialect icon in the top bar to choose the Arabic dialect that "
                               "best matches your speech. Auto is the default. Your selection is saved and "
                               "used for future recordings.")),
        arabic(QStringLiteral("استخدم أيقونة اللهجة الصوتية في الشريط العلوي لاختيار اللهجة العربية الأقرب "
                              "إلى كلامك. الوضع التلقائي هو الافتراضي، ويُحفَظ اختيارك للتسجيلات القادمة.")),
        english(QStringLiteral(
            "Available: Auto, Levantine, Gulf, Egyptian, Iraqi, Maghreb and Standard Arabic.")),
        arabic(QStringLiteral("المتاح: تلقائي، شامي، خليجي، مصري، عراقي، مغاربي وفصحى.")),
        english(QStringLiteral("After pressing the microphone, wait for the recording status before "
                               "speaking. After Stop, the app keeps a short audio tail to capture the final "
                               "word.")),
        arabic(QStringLiteral("بعد الضغط على الميكروفون، انتظر ظهور حالة التسجيل قبل الكلام. وبعد الضغط على "
                              "الإيقاف، يحتفظ التطبيق بجزء صوتي قصير لالتقاط الكلمة الأخيرة.")),
        heading(QStringLiteral("Plans / الخطط")),
        english(QStringLiteral("Free — Keyboard only, without voice typing.\n"
                               "مجاني — لوحة المفاتيح فقط دون الكتابة الصوتية.")),
        english(QStringLiteral("Plus — 5 voice hours per month.\nبلس — ٥ ساعات صوتية شهرياً.")),
        english(QStringLiteral("Pro — 20 voice hours per month.\nبرو — ٢٠ ساعة صوتية شهرياً.")),
        english(QStringLiteral("Extra hours — One-time purchase for active Plus or Pro customers. Unused "
                               "extra hours remain until they are used.")),
        arabic(
            QStringLiteral("الساعات الإضافية — شراء لمرة واحدة لعملاء بلس أو برو، وتبقى حتى يتم استخدامها.")),
        english(QStringLiteral("Prices are displayed in the selected currency on Stripe Checkout.")),
        arabic(QStringLiteral("تظهر الأسعار بالعملة المختارة في صفحة الدفع.")),
        heading(QStringLiteral("Support / الدعم")),
        mailbox,
        english(website),
        english(QStringLiteral(
            "Use the Support button for help or the rating button to send feedback by email.")),
        arabic(QStringLiteral(
            "استخدم زر الدعم للحصول على المساعدة أو زر التقييم لإرسال ملاحظاتك عبر البريد الإلكتروني.")),
    };
    model.actions = {
        {QStringLiteral("Support / الدعم"), icons::kSupportAgent, InfoDialogModel::ActionStyle::Outlined},
        {QStringLiteral("Rate the app / قيّم التطبيق"), icons::kStarOutline,
         InfoDialogModel::ActionStyle::Filled},
    };
}

}  // namespace zeriko
