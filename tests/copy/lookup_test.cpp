/*
 * Checks the text lookup first while compiling, then at run time. A table of cases goes through
 * both the UTF-8 and the Qt functions, and a walk over the catalogue compares each row with what
 * its own key returns. The remaining tests cover wide characters, shared storage and language
 * names, then read the allocation counter before and after a run of lookups to show that it did
 * not move.
 */
#include "allocation_counter.h"

#include "copy/copy.h"

#include <gtest/gtest.h>

#include <QString>

#include <string_view>

namespace travaline::copy {
namespace {

using namespace std::string_view_literals;

// Compile-time proof: these only build while the table and the lookup are constant expressions.
static_assert(tr("connect", "zh") == "连接");
// "disconnecting" has no row, so both sides must resolve to the same fallback text.
static_assert(tr("disconnecting", "en") == tr("service_unavailable", "en"));
// The fallback is held as a row index, so moving rows without updating it stops the build here.
static_assert(catalogue[kFallbackRow].key == "service_unavailable");

struct LookupCase {
    std::string_view key;
    std::string_view language;
    std::string_view expected;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it shares
// the namespace of LookupCase.
std::ostream& operator<<(std::ostream& out, const LookupCase& c) {
    return out << "tr(\"" << c.key << "\", \"" << c.language << "\")";
}

constexpr std::string_view kUnreachableEn =
    "Unable to reach the Travaline service. Try again or contact support.";
constexpr std::string_view kUnreachableFa = "دسترسی به سرویس تراوالاین ممکن نشد. دوباره تلاش کن یا "
                                            "با پشتیبانی تماس بگیر.";

// Views written with the sv suffix keep their embedded NUL: "zh\0"sv has three characters and must
// not match "zh".
const LookupCase kLookupCases[] = {
    // The column is chosen by the exact, case-sensitive code.
    {"connect", "en", "Connect"},
    {"connect", "zh", "连接"},
    {"connect", "ar", "اتصال"},
    {"connect", "de", "Connect"},
    {"connect", "ZH", "Connect"},
    {"connect", "zh-CN", "Connect"},
    {"connect", "", "Connect"},
    {"connect", "zh\0"sv, "Connect"},
    {"connect", " fa", "Connect"},
    // A key without a row answers with the service_unavailable row, in the chosen language.
    {"no_such_key", "fa", kUnreachableFa},
    {"disconnecting", "en", kUnreachableEn},
    {"", "en", kUnreachableEn},
    {"", "fa", kUnreachableFa},
    {"Connect", "en", kUnreachableEn},
    {"connect ", "en", kUnreachableEn},
    {"connect\0"sv, "en", kUnreachableEn},
    {"连接", "zh", "无法连接到 Travaline 服务。请重试或联系客服。"},
    {"connect", "xx", "Connect"},
    // Texts settled by the language review.
    {"access_unavailable", "zh", "您的服务当前不可用。请检查账户状态。"},
    {"copied", "zh", "诊断信息已复制"},
    {"refresh", "ar", "إعادة التحميل"},
    {"update_available", "ar", "يتوفّر إصدار جديد جاهز للتثبيت."},
    {"licenses", "ar", "تراخيص المصدر المفتوح"},
    {"starting_tunnel", "ar", "جارٍ إنشاء الاتصال الآمن"},
    {"proxy_helper_unavailable", "fa",
     "اتصال پروکسی برقرار نشد. دوباره تلاش کن یا حالت تونل را انتخاب کن."},
    // The characters that look like ASCII but must not be.
    {"connecting", "en", "Connecting\u2026"},
    {"reconnecting", "en", "Reconnecting\u2026"},
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, Utf8AndQtLookupsGiveTheExpectedText) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(tr(c.key, c.language), c.expected);

    // Passing the size keeps an embedded NUL in the QString; a conversion that stopped at the NUL
    // would turn the near misses into real keys.
    const QString expected = QString::fromUtf8(c.expected.data(), qsizetype(c.expected.size()));
    const QString key = QString::fromUtf8(c.key.data(), qsizetype(c.key.size()));
    const QString language = QString::fromUtf8(c.language.data(), qsizetype(c.language.size()));
    EXPECT_EQ(trText(key, language), expected);
    EXPECT_EQ(trText(c.key, c.language), expected);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Lookup, ::testing::ValuesIn(kLookupCases));

// Two rows with the same key but different texts would fail here, since the lookup can return only
// one of them.
TEST(LookupEveryRow, EachKeyFindsItsOwnRowInEveryLanguage) {
    for (const CatalogueRow& row : catalogue) {
        const QString key = QString::fromLatin1(row.key.data(), qsizetype(row.key.size()));
        // The same column index selects the language code and the text, so this also ties the
        // order of the two arrays together.
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            const std::string_view code = languages[column].code;
            const std::string_view text = row.texts[column];
            EXPECT_EQ(tr(row.key, code), text) << row.key << " / " << code;
            EXPECT_EQ(trView(key, QString::fromLatin1(code.data(), qsizetype(code.size()))),
                      QString::fromUtf8(text.data(), qsizetype(text.size())))
                << row.key << " / " << code;
        }
    }
}

TEST(LookupQt, WideCodeUnitsDoNotPassForAscii) {
    // Each first unit's low byte is the ASCII letter of the real key or code ('c', 'z').
    EXPECT_EQ(trView(u"\u0163onnect", u"en"),
              QStringView(u"Unable to reach the Travaline service. Try again or contact support."));
    // Narrowing U+017A to its low byte 0x7A would give "zh" and the Chinese text; the unknown code
    // must give English instead.
    EXPECT_EQ(trView(u"connect", u"\u017Ah"), QStringView(u"Connect"));
}

TEST(LookupQt, TextsBorrowStaticStorage) {
    const QStringView view = trView(u"welcome", u"zh");
    const QString text = trText(u"welcome", u"zh");
    // Compares addresses, not characters: a copied text would be equal in content yet fail.
    EXPECT_EQ(text.constData(), view.data());
    EXPECT_EQ(trText("welcome"sv, "zh"sv).constData(), view.data());
}

TEST(LookupQt, LanguageNamesFollowTheColumns) {
    EXPECT_EQ(languageName(0), QStringLiteral("English"));
    EXPECT_EQ(languageName(1), QStringLiteral("简体中文"));
    EXPECT_EQ(languageName(2), QStringLiteral("فارسی"));
    EXPECT_EQ(languageName(3), QStringLiteral("العربية"));
    EXPECT_EQ(languageName(4), QStringLiteral("English"));
    // Column 2 is both the code "fa" and the Persian name above, so names and codes share one
    // order.
    EXPECT_EQ(columnOf("fa"sv), 2u);
}

TEST(LookupCost, LookupsAllocateNothing) {
    // Summing the lengths uses each result, so the lookups have an effect that is checked at the
    // end.
    std::size_t totalLength = 0;
    const std::size_t before = test_support::allocationCount();
    for (const CatalogueRow& row : catalogue) {
        totalLength += tr(row.key, "fa").size();
        totalLength += std::size_t(trView(row.key, "ar").size());
        totalLength += std::size_t(trText(row.key, "zh").size());
    }
    // The miss path must be as free of allocations as the hits above.
    totalLength += std::size_t(trView(u"no_such_key", u"zh").size());
    totalLength += std::size_t(trText(u"connect", u"en").size());
    totalLength += std::size_t(languageName(2).size());
    // Read before the assertions, which may allocate for their own work.
    const std::size_t after = test_support::allocationCount();

    EXPECT_EQ(after - before, 0u);
    EXPECT_GT(totalLength, 0u);
}

// Guards the zero in the test above: a counter that never moved would let it pass without proving
// anything.
TEST(LookupCost, TheCounterSeesAnAllocation) {
    const std::size_t before = test_support::allocationCount();
    // Volatile, so the compiler cannot drop the pair of calls.
    void* volatile memory = ::operator new(16);
    EXPECT_EQ(test_support::allocationCount(), before + 1);
    ::operator delete(memory);
}

} // namespace
} // namespace travaline::copy
