/*
 * Holds the sign-in page's wording in four languages and picks the language from the browser's
 * Accept-Language header. negotiatePageLanguage turns the header into a PageLanguage, and the
 * lookups use that value as a column index into rows of four strings. The enum order, the text
 * rows, the program names and the language tags must therefore all keep the same order. The tables
 * are constant and no call changes shared state, so the functions can be called in any order.
 */
#include "page_text.h"

#include <QList>

#include <array>
#include <cstddef>
#include <utility>

namespace agentsim {

namespace {

// English, Simplified Chinese, Persian, Arabic: the client's own order. The name of the button
// the user presses in the client is the client's catalogue text for it.
using Row = std::array<const char*, 4>;

// clang-format off
const std::pair<PageText, Row> kTexts[] = {
    {PageText::SignInTitle,
     {"Sign in to Travaline", "登录 Travaline", "ورود به تراوالاین",
      "تسجيل الدخول إلى Travaline"}},
    {PageText::SignInAsks,
     {"%1 on this computer asks to use your account.", "此电脑上的 %1 请求使用您的账户。",
      "%1 روی این رایانه می‌خواهد از حسابت استفاده کند.",
      "يطلب %1 على هذا الكمبيوتر استخدام حسابك."}},
    {PageText::Deny, {"Deny", "拒绝", "رد کردن", "رفض"}},
    {PageText::Allow, {"Allow", "允许", "اجازه دادن", "سماح"}},
    {PageText::DemoNote,
     {"Demo: the simulated agent serves this page on this computer.",
      "演示：此页面由本机上的模拟代理程序提供。",
      "نسخهٔ نمایشی: این صفحه را عامل شبیه‌سازی‌شده روی همین رایانه ارائه می‌کند.",
      "عرض تجريبي: يقدّم الوكيل المحاكى هذه الصفحة على هذا الكمبيوتر."}},
    {PageText::AllowedTitle,
     {"Returning to Travaline", "正在返回 Travaline", "بازگشت به تراوالاین",
      "جارٍ العودة إلى Travaline"}},
    {PageText::AllowedText,
     {"You allowed the sign-in. Travaline finishes signing you in.",
      "您已允许登录。Travaline 正在完成登录。",
      "به ورود اجازه دادی. تراوالاین ورودت را کامل می‌کند.",
      "لقد سمحت بتسجيل الدخول. يُكمل Travaline تسجيل دخولك."}},
    {PageText::DeniedTitle,
     {"Sign-in denied", "已拒绝登录", "ورود رد شد", "تم رفض تسجيل الدخول"}},
    {PageText::DeniedText,
     {"Travaline was not given access to your account.", "Travaline 未获得访问您账户的权限。",
      "تراوالاین به حسابت دسترسی پیدا نکرد.", "لم يُمنح Travaline حق الوصول إلى حسابك."}},
    {PageText::ReturnNote,
     {"If Travaline does not come forward by itself, open it here.",
      "如果 Travaline 没有自动显示，请在此打开。",
      "اگر تراوالاین خودش باز نشد، از اینجا بازش کن.",
      "إذا لم يظهر Travaline من تلقاء نفسه، فافتحه من هنا."}},
    {PageText::OpenTravaline,
     {"Open Travaline", "打开 Travaline", "باز کردن تراوالاین", "فتح Travaline"}},
    {PageText::SignedInTitle,
     {"You're signed in", "您已登录", "وارد شدی", "تم تسجيل دخولك"}},
    {PageText::SignedInText,
     {"Travaline is signed in to your account. You can close this tab.",
      "Travaline 已登录您的账户。您可以关闭此标签页。",
      "تراوالاین با حسابت وارد شد. می‌توانی این زبانه را ببندی.",
      "سجّل Travaline الدخول إلى حسابك. يمكنك إغلاق علامة التبويب هذه."}},
    {PageText::DeniedDoneText,
     {"Travaline was not given access to your account. To sign in, return to Travaline and "
      "press Sign in.",
      "Travaline 未获得访问您账户的权限。如需登录，请返回 Travaline 并点击“登录”。",
      "تراوالاین به حسابت دسترسی پیدا نکرد. برای ورود، به تراوالاین برگرد و «ورود» را بزن.",
      "لم يُمنح Travaline حق الوصول إلى حسابك. لتسجيل الدخول، عُد إلى Travaline واضغط "
      "«تسجيل الدخول»."}},
    {PageText::EndedTitle,
     {"This sign-in has ended", "此登录已结束", "این ورود به پایان رسیده است",
      "انتهى تسجيل الدخول هذا"}},
    {PageText::EndedText,
     {"It expired, was finished or was replaced by a newer one. Return to Travaline and press "
      "Sign in again.",
      "它已过期、已完成或已被新的登录取代。请返回 Travaline 并再次点击“登录”。",
      "مهلتش تمام شده، کامل شده یا ورود تازه‌تری جایش را گرفته است. به تراوالاین برگرد و "
      "دوباره «ورود» را بزن.",
      "انتهت صلاحيته أو اكتمل أو حلّ محله تسجيل دخول أحدث. عُد إلى Travaline واضغط "
      "«تسجيل الدخول» مرة أخرى."}},
    {PageText::UnavailableTitle,
     {"Sign-in is unavailable", "暂时无法登录", "ورود در دسترس نیست", "تسجيل الدخول غير متاح"}},
    {PageText::UnavailableText,
     {"The service could not be reached. Please try again.", "无法连接到服务。请重试。",
      "دسترسی به سرویس ممکن نشد. دوباره تلاش کن.",
      "تعذّر الوصول إلى الخدمة. يُرجى المحاولة مرة أخرى."}},
    {PageText::InvalidTitle,
     {"This sign-in request is not valid", "此登录请求无效", "این درخواست ورود معتبر نیست",
      "طلب تسجيل الدخول هذا غير صالح"}},
    {PageText::InvalidText,
     {"Return to Travaline and press Sign in again.", "请返回 Travaline 并再次点击“登录”。",
      "به تراوالاین برگرد و دوباره «ورود» را بزن.",
      "عُد إلى Travaline واضغط «تسجيل الدخول» مرة أخرى."}},
    {PageText::WrongAddressTitle, {"Wrong address", "地址错误", "نشانی نادرست", "عنوان غير صحيح"}},
    {PageText::WrongAddressText,
     {"This page answers only on %1.", "此页面仅在 %1 上提供。",
      "این صفحه فقط روی %1 پاسخ می‌دهد.", "لا تستجيب هذه الصفحة إلا على %1."}},
    {PageText::NotAllowedTitle, {"Not allowed", "不允许", "مجاز نیست", "غير مسموح"}},
    {PageText::ForeignPost,
     {"Sign-ins are approved only on this page.", "只能在此页面上批准登录。",
      "ورود فقط در همین صفحه تأیید می‌شود.",
      "لا تتم الموافقة على تسجيل الدخول إلا في هذه الصفحة."}},
    {PageText::UsePage, {"Use the page.", "请使用此页面。", "از صفحه استفاده کن.", "استخدم الصفحة."}},
    {PageText::NoPostedData,
     {"This address takes no posted data.", "此地址不接受提交的数据。",
      "این نشانی داده‌ی ارسالی نمی‌پذیرد.", "لا يقبل هذا العنوان بيانات مُرسلة."}},
    {PageText::NoDecisionTitle, {"No decision", "未做选择", "تصمیمی گرفته نشد", "لم يُتخذ قرار"}},
    {PageText::NoDecisionText,
     {"Choose Allow or Deny on the sign-in page.", "请在登录页面上选择“允许”或“拒绝”。",
      "در صفحهٔ ورود «اجازه دادن» یا «رد کردن» را انتخاب کن.",
      "اختر «سماح» أو «رفض» في صفحة تسجيل الدخول."}},
    {PageText::UnreadableTitle,
     {"Request not understood", "无法理解请求", "درخواست فهمیده نشد", "تعذّر فهم الطلب"}},
    {PageText::UnreadableText,
     {"The browser sent a request this page cannot read.", "浏览器发送了此页面无法读取的请求。",
      "مرورگر درخواستی فرستاد که این صفحه نمی‌تواند بخواند.",
      "أرسل المتصفح طلبًا لا تستطيع هذه الصفحة قراءته."}},
    {PageText::NotDemoTitle,
     {"Not part of the demo", "不属于演示内容", "بخشی از نسخهٔ نمایشی نیست",
      "ليست جزءًا من العرض التجريبي"}},
    {PageText::NotDemoText,
     {"The service shows this page on its real website. In the demo only signing in is served "
      "on this computer.",
      "服务会在其正式网站上显示此页面。在演示中，本机只提供登录。",
      "سرویس این صفحه را در وب‌سایت واقعی‌اش نشان می‌دهد. در نسخهٔ نمایشی فقط ورود روی این "
      "رایانه ارائه می‌شود.",
      "تعرض الخدمة هذه الصفحة على موقعها الحقيقي. في العرض التجريبي يُقدَّم تسجيل الدخول فقط "
      "على هذا الكمبيوتر."}},
    {PageText::NotFoundTitle,
     {"Page not found", "找不到页面", "صفحه پیدا نشد", "الصفحة غير موجودة"}},
    {PageText::NotFoundText,
     {"There is no page at this address.", "此地址没有页面。", "در این نشانی صفحه‌ای نیست.",
      "لا توجد صفحة على هذا العنوان."}},
};

#if defined(Q_OS_WIN)
// Q_OS_WIN comes from the Qt headers that page_text.h includes; tested without them, it would be
// undefined and a Windows build would get the names below.
const Row kAskingProgram = {"Travaline for Windows", "Travaline Windows 版",
                            "تراوالاین برای ویندوز", "Travaline لنظام Windows"};
#else
// Any build that is not for Windows takes these names.
const Row kAskingProgram = {"Travaline for Linux", "Travaline Linux 版",
                            "تراوالاین برای لینوکس", "Travaline لنظام Linux"};
#endif
// clang-format on

std::size_t column(PageLanguage language) {
    // The enumerator's position is the index: Persian is 2 and so reads the third string of a row.
    // Reordering PageLanguage without reordering every row would show the wrong language, and a
    // fifth language needs Row widened as well.
    return static_cast<std::size_t>(language);
}

// The weight of one entry of the header, such as "fa;q=0.9"; 1 when none is given, and 0 for
// one that cannot be read, which then counts as not wanted.
double weightOf(const QList<QByteArray>& parameters) {
    // Starts at 1 because element 0 is the language tag itself.
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        // Trimmed so that "fa; q=0.9", with a space after the semicolon, is read like "fa;q=0.9".
        const QByteArray parameter = parameters[i].trimmed();
        if (parameter.startsWith("q=")) {
            bool ok = false;
            const double weight = parameter.mid(2).toDouble(&ok);
            // A weight outside 0 to 1 is treated like unreadable text: "q=1.5" and "q=high" both
            // give 0. The first q parameter decides, and later ones are not looked at.
            return ok && weight >= 0 && weight <= 1 ? weight : 0;
        }
    }
    return 1;
}

} // namespace

// Makes one pass over the header, keeping the heaviest supported entry so far. For
// "de,fa-IR;q=0.8,en;q=0.5", "de" matches nothing, "fa-IR" becomes "fa" and wins with 0.8, and
// "en" with 0.5 does not beat it, so the page is Persian. The wildcard "*" matches no tag and has
// no effect.
PageLanguage negotiatePageLanguage(const QByteArray& acceptLanguage) {
    // Tags are in lower case because the header's subtag is lowered before the comparison.
    static const std::pair<QByteArray, PageLanguage> kSupported[] = {{"en", PageLanguage::English},
                                                                     {"zh", PageLanguage::Chinese},
                                                                     {"fa", PageLanguage::Persian},
                                                                     {"ar", PageLanguage::Arabic}};
    PageLanguage best = PageLanguage::English;
    // Starting at 0 with a strict comparison means an entry of weight 0 cannot win: "fa;q=0" alone
    // leaves English.
    double bestWeight = 0;
    for (const QByteArray& entry : acceptLanguage.split(',')) {
        // Splitting gives at least one element even for an empty entry, as in "en,,fa", so first()
        // below has something to return. An empty tag then matches no language.
        const QList<QByteArray> parameters = entry.split(';');
        // Only the primary subtag matters: "fa-IR" and "zh-CN" are served as "fa" and "zh".
        const QByteArray primary = parameters.first().trimmed().split('-').first().toLower();
        const double weight = weightOf(parameters);
        for (const auto& [tag, language] : kSupported) {
            // Equal weights keep the earlier entry, as the browser listed them in its order.
            if (primary == tag && weight > bestWeight) {
                // The language and its weight change together; otherwise later entries would be
                // measured against the wrong rival.
                best = language;
                bestWeight = weight;
            }
        }
    }
    // Still English when the header is empty or names none of the four languages.
    return best;
}

// The returned pointer refers to a string literal, so it stays valid for the whole run and the
// caller must not free it.
const char* languageTag(PageLanguage language) {
    static const Row kTags = {"en", "zh", "fa", "ar"};
    return kTags[column(language)];
}

// Names the languages one by one, so a newly added right-to-left language has to be listed here
// too.
bool isRightToLeft(PageLanguage language) {
    return language == PageLanguage::Persian || language == PageLanguage::Arabic;
}

// Searches the table by key, so its rows may stand in any order, and the first row with the key is
// used. A "%1" in the text is returned as it is, for the caller to fill in.
QString pageText(PageText text, PageLanguage language) {
    for (const auto& [key, row] : kTexts) {
        if (key == text)
            return QString::fromUtf8(row[column(language)]);
    }
    // Reached when a PageText value has no row. The compiler does not check this, so a forgotten
    // row shows up only as empty text on the page.
    return {};
}

QString askingProgram(PageLanguage language) {
    // The table's bytes are decoded as UTF-8, here and in pageText, so the source must be compiled
    // with UTF-8 string literals or the non-English names come out garbled.
    return QString::fromUtf8(kAskingProgram[column(language)]);
}

} // namespace agentsim
