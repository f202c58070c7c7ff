/*
 * Holds the built-in inbox messages as JSON text, parsed once and shared by reference. The inbox
 * code uses them when the state has no message array, and picks one language from each title and
 * body.
 */
#include "inbox_messages.h"

namespace agentsim {

const Json& standardMessages() {
    // Parsed on the first call, and C++ makes that initialization thread-safe. The compiler does
    // not check the JSON, so a syntax slip shows up as an exception at that first call. The raw
    // string ends only at its json delimiter, so quotes and parentheses in the texts need no C++
    // escaping, though JSON's own rules still apply.
    static const Json messages = Json::parse(R"json([
  {
    "id": "msg-welcome",
    "kind": "news",
    "title": {
      "en": "Welcome to Travaline",
      "zh": "欢迎使用 Travaline",
      "fa": "به Travaline خوش آمدید",
      "ar": "مرحبًا بك في Travaline"
    },
    "body": {
      "en": "Your membership is ready. Tunnel mode routes the whole PC through the secure connection; proxy mode serves apps that follow the Windows system proxy.",
      "zh": "您的会员已就绪。隧道模式让整台电脑都通过安全连接；代理模式适用于遵循 Windows 系统代理的应用。",
      "fa": "عضویت شما آماده است. حالت تونل کل رایانه را از اتصال امن عبور می‌دهد و حالت پروکسی برای برنامه‌هایی است که از پروکسی سیستم ویندوز پیروی می‌کنند.",
      "ar": "عضويتك جاهزة. يوجّه وضع النفق الحاسوب بأكمله عبر الاتصال الآمن، أما وضع الوكيل فمخصص للتطبيقات التي تتبع وكيل نظام Windows."
    }
  },
  {
    "id": "msg-maintenance",
    "kind": "maintenance",
    "title": {
      "en": "Scheduled maintenance",
      "zh": "计划维护",
      "fa": "تعمیرات برنامه‌ریزی‌شده",
      "ar": "صيانة مجدولة"
    },
    "body": {
      "en": "Some locations may reconnect briefly on Sunday between 02:00 and 03:00 UTC. You do not need to do anything.",
      "zh": "周日 UTC 02:00 至 03:00 期间，部分节点可能会短暂重新连接。您无需进行任何操作。",
      "fa": "برخی از مکان‌ها ممکن است یکشنبه بین 02:00 تا 03:00 به وقت UTC برای مدت کوتاهی دوباره وصل شوند. لازم نیست کاری انجام دهید.",
      "ar": "قد تعيد بعض المواقع الاتصال لفترة وجيزة يوم الأحد بين الساعة 02:00 و03:00 بالتوقيت العالمي. لا يلزمك القيام بأي شيء."
    }
  },
  {
    "id": "msg-usage",
    "kind": "tip",
    "title": {
      "en": "Keep an eye on your data",
      "zh": "留意您的流量",
      "fa": "مصرف داده را زیر نظر داشته باشید",
      "ar": "راقب استهلاك بياناتك"
    },
    "body": {
      "en": "Your data usage and the date it resets are shown under Account.",
      "zh": "已用流量和下次重置日期显示在“账户”中。",
      "fa": "میزان داده مصرف‌شده و تاریخ بازنشانی آن در بخش حساب نمایش داده می‌شود.",
      "ar": "يظهر استهلاك بياناتك وموعد إعادة ضبطه في قسم الحساب."
    }
  }
])json");
    // The reference stays valid until the program's static objects are destroyed; callers copy an
    // entry before changing it.
    return messages;
}

} // namespace agentsim
