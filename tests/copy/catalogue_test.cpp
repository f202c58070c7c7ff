/*
 * Checks the table of interface texts in English, Chinese, Persian and Arabic. Some tests compare
 * it with rows typed out here, which fix the order and the English wording of the opening rows and
 * the full text of a few. The others walk the catalogue itself, so a newly added row is checked
 * without touching this code. They look for missing translations, lost placeholders, stray spaces
 * and characters foreign to a column's script. Columns are addressed by number, and that number
 * means the same language in a row's texts and in languages.
 */
#include "copy/copy.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace travaline::copy {
namespace {

// Passes the length along because a view need not end in a null character. The tests that look at
// single characters need this form, since a byte of UTF-8 text is not a character.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Holds views of string literals, which live as long as the program, so the table can be a
// compile-time constant.
struct KeyTableRow {
    std::string_view key;
    std::string_view english;
};

// The rows the screens and the agent's codes are written against, in their order, with the
// English text each must show. Typed out here rather than read from the catalogue, so that an
// edit of the table cannot move the test along with it.
constexpr auto kKeyTable = std::to_array<KeyTableRow>({
    {"core_stop_failed",
     "The previous connection could not close. Restart Windows or contact support."},
    {"mode_tunnel", "Tunnel"},
    {"mode_proxy", "Proxy"},
    {"mode_tunnel_hint", "Route-based connection"},
    {"mode_proxy_hint", "Windows system proxy"},
    {"proxy_settings_unavailable", "Windows proxy settings could not be updated. Try Tunnel."},
    {"proxy_helper_unavailable",
     "The proxy connection could not start. Try again or choose Tunnel."},
    {"proxy_settings_changed", "Windows proxy settings changed. Reconnect or choose Tunnel."},
    {"proxy_restore_failed",
     "Previous proxy settings could not be restored. Reopen Travaline or contact support."},
    {"update_check_failed", "Unable to check for updates. Please try again."},
    {"update_title", "Update Travaline"},
    {"update_available", "A new version is ready to install."},
    {"update_install", "Update"},
    {"update_consent", "The update will restart Travaline. Your connection may pause briefly. "
                       "Windows may ask for installation permission."},
    {"update_failed",
     "The update could not be completed. Please try again. Your current version is unchanged."},
    {"check_updates", "Check for updates"},
    {"up_to_date", "You have the latest available version."},
    {"browser_login", "Finish signing in in your browser."},
    {"fetching_config", "Checking your membership"},
    {"starting_tunnel", "Starting the secure connection"},
    {"checking_tunnel", "Checking the connection"},
    {"retrying", "Trying the connection again"},
    {"diagnostics", "Copy connection diagnostics"},
    {"copied", "Report copied"},
    {"local_service_unavailable",
     "The local Travaline service is not ready. Run the latest installer again and approve its "
     "Windows permission prompt to repair it."},
    {"local_service_forbidden", "This installation belongs to a different Windows user. Open "
                                "Travaline from the user account that installed it."},
    {"licenses", "Open-source licenses"},
    {"connect", "Connect"},
    {"account", "Account"},
    {"notifications", "Notifications"},
    {"settings", "Settings"},
    {"connected", "Connected"},
    {"disconnected", "Not connected"},
    {"connecting", "Connecting\u2026"},
    {"reconnecting", "Reconnecting\u2026"},
    {"disconnect", "Disconnect"},
    {"response", "Response time"},
    {"duration", "Connected for"},
    {"automatic", "Automatic connection"},
    {"signin", "Sign in"},
    {"welcome", "Welcome to Travaline"},
    {"active", "Membership active"},
    {"inactive", "Membership inactive"},
    {"usage", "Data used"},
    {"unlimited", "Unlimited"},
    {"expires", "Valid until"},
    {"renews", "Data resets"},
    {"refresh", "Refresh"},
    {"billing", "Manage membership"},
    {"support", "Support"},
    {"logout", "Sign out"},
    {"confirm_logout", "Disconnect and sign out?"},
    {"cancel", "Cancel"},
    {"appearance", "Appearance"},
    {"light", "Light"},
    {"dark", "Dark"},
    {"system", "System"},
    {"language", "Language"},
    {"empty", "You\u2019re all up to date."},
    {"private", "Private preview"},
    {"retry", "Try again"},
    {"authentication_required", "Please sign in or activate your membership again."},
    {"login_expired", "Sign-in expired. Please try again."},
    {"access_unavailable", "Your membership is not available. Check your account."},
    {"rate_limited", "Please wait a moment before trying again."},
    {"service_unavailable", "Unable to reach the Travaline service. Try again or contact support."},
});

// The rows given in all four languages, among them translations that are not word for word.
constexpr auto kFourLanguageRows = std::to_array<CatalogueRow>({
    {"welcome",
     {"Welcome to Travaline", "欢迎使用 Travaline", "به تراوالاین خوش آمدی",
      "مرحباً بك في Travaline"}},
    {"empty",
     {"You\u2019re all up to date.", "暂无新通知。", "اعلان جدیدی نداری.",
      "لا توجد إشعارات جديدة."}},
    {"renews", {"Data resets", "流量重置日期", "شروع دورهٔ حجم بعدی", "تجدد البيانات"}},
    {"active", {"Membership active", "服务已激活", "اشتراک فعال", "الاشتراك نشط"}},
    {"mode_tunnel", {"Tunnel", "隧道", "تونل", "نفق"}},
    {"local_service_forbidden",
     {"This installation belongs to a different Windows user. Open Travaline from the user "
      "account that installed it.",
      "此安装属于另一位 Windows 用户。请使用安装时的 Windows 账户打开 Travaline。",
      "این نصب به حساب دیگری در ویندوز مربوط است. برنامه را از همان حساب ویندوزی که با آن نصب "
      "شده باز کن.",
      "هذا التثبيت مرتبط بمستخدم ويندوز آخر. افتح البرنامج من حساب ويندوز الذي ثبّته."}},
});

// Gives the first row with that key, or null when there is none. The pointer refers into the
// catalogue itself and not to a copy.
const CatalogueRow* findRow(std::string_view key) {
    for (const CatalogueRow& row : catalogue) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Asks the table typed out above and not the catalogue, where a row would of course find itself.
bool inKeyTable(std::string_view key) {
    return std::ranges::any_of(kKeyTable, [key](const KeyTableRow& row) { return row.key == key; });
}

TEST(Catalogue, OpensWithTheKeyTableInOrderWithItsEnglishTexts) {
    // The loop indexes the catalogue by rows of the key table, so a shorter catalogue has to stop
    // the test here. A longer one is fine, as further rows may follow.
    ASSERT_GE(catalogue.size(), kKeyTable.size());
    for (std::size_t row = 0; row < kKeyTable.size(); ++row) {
        // Position counts as well as content: a row inserted among these shifts those behind it
        // and fails them all. New rows belong after the last one of the key table.
        EXPECT_EQ(catalogue[row].key, kKeyTable[row].key) << "row " << row;
        EXPECT_EQ(catalogue[row].texts[0], kKeyTable[row].english) << kKeyTable[row].key;
    }
}

TEST(Catalogue, RowsGivenInFourLanguagesMatchCharacterForCharacter) {
    for (const CatalogueRow& expected : kFourLanguageRows) {
        const CatalogueRow* row = findRow(expected.key);
        // Stops the test on a missing key, since row is dereferenced just below.
        ASSERT_NE(row, nullptr) << expected.key;
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            // Compares the exact bytes, so a different apostrophe or an invisible character fails
            // even where the text looks the same on screen.
            EXPECT_EQ(row->texts[column], expected.texts[column])
                << expected.key << " / " << languages[column].code;
        }
    }
}

TEST(Catalogue, ChineseSaysServiceWhereEnglishSaysMembership) {
    for (std::string_view key :
         {"active", "billing", "fetching_config", "authentication_required"}) {
        // The characters searched for mean "service". Their place in the sentence is left open, so
        // the wording around them may change.
        EXPECT_NE(tr(key, "zh").find("服务"), std::string_view::npos) << key;
    }
}

// Rows the client adds for itself (words only a screen reader speaks, for one): each must be
// a key of its own and be written in every language, or a reader hears English or nothing.
TEST(Catalogue, AddedRowsAreNewKeysTranslatedIntoEveryLanguage) {
    // Starts behind the key table and so relies on its rows coming first, which the test on the
    // opening rows checks. With nothing added, the loop does not run.
    for (std::size_t index = kKeyTable.size(); index < catalogue.size(); ++index) {
        const CatalogueRow& row = catalogue[index];
        EXPECT_FALSE(inKeyTable(row.key)) << row.key << " repeats a key of the key table";
        // The translations below are compared with the English text, which tells nothing if that
        // is empty.
        ASSERT_FALSE(row.texts[0].empty()) << row.key << " / en";
        for (std::size_t column = 1; column < kLanguageCount; ++column) {
            const std::string where =
                std::string(row.key) + " / " + std::string(languages[column].code);
            EXPECT_FALSE(row.texts[column].empty()) << where;
            // Catches English pasted into another column. It also means that a text which stays
            // the same in every language, such as a bare name, cannot be added as a row of its
            // own.
            EXPECT_NE(row.texts[column], row.texts[0]) << where << " is the English text";
        }
    }
}

// A screen fills %1 with QString::arg; a translation without it would drop the number.
TEST(Catalogue, EveryLanguageKeepsTheEnglishPlaceholders) {
    for (const CatalogueRow& row : catalogue) {
        const bool placeholder = row.texts[0].find("%1") != std::string_view::npos;
        for (std::size_t column = 1; column < kLanguageCount; ++column) {
            // Compared in both directions: a translation with %1 where English has none fails just
            // like one that lost it.
            EXPECT_EQ(row.texts[column].find("%1") != std::string_view::npos, placeholder)
                << row.key << " / " << languages[column].code;
        }
    }
}

// A check for spaces alone would miss format characters such as the zero width non-joiner U+200C
// or the direction mark U+200F. They do not show at the edge of a text but still make it differ.
bool isInvisibleEdge(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Format;
}

TEST(Catalogue, EveryRowHasFourTrimmedTexts) {
    for (const CatalogueRow& row : catalogue) {
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            const QString text = toQString(row.texts[column]);
            const std::string where =
                std::string(row.key) + " / " + std::string(languages[column].code);
            // Must come before the edge checks, because front and back may not be called on an
            // empty string.
            ASSERT_FALSE(text.isEmpty()) << where;
            EXPECT_FALSE(isInvisibleEdge(text.front())) << where;
            EXPECT_FALSE(isInvisibleEdge(text.back())) << where;
            // Long texts are put together from several literals, and a space at both sides of such
            // a seam would give two in a row.
            EXPECT_FALSE(text.contains(QStringLiteral("  "))) << where;
        }
    }
}

// What must not appear in a column: Latin words other than the names the column keeps,
// ASCII stand-ins for typographic characters, and letters of the neighbouring script.
struct ColumnRules {
    // Indexes both texts and languages: 0 is English, 1 Chinese, 2 Persian and 3 Arabic.
    std::size_t column;
    std::vector<std::string_view> keptLatinWords;
    std::vector<std::string_view> forbidden;
};

// Looks at ASCII alone, so Arabic or Chinese letters do not count, and neither do the digit and
// percent sign of a placeholder.
bool hasAsciiLetter(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetter()) {
            return true;
        }
    }
    return false;
}

TEST(Catalogue, EachColumnKeepsItsScriptConventions) {
    // English must use the typographic apostrophe and the single ellipsis character, as in
    // "You’re" and "Connecting…". Letters that look alike are written as escapes, because the
    // Arabic and Persian forms are hard to tell apart in an editor.
    const std::vector<ColumnRules> kRules{
        {0, {}, {"'", "...", "\u200c"}},
        // Chinese punctuation is full width.
        {1, {"Travaline", "Windows"}, {".", ",", "?", "!", ":", ";", "...", "\u200c"}},
        // Persian letters yeh and kaf, not their Arabic forms; the product name in Persian script.
        {2, {}, {"\u064a", "\u0643", "\u0649", "?", ",", "..."}},
        // Arabic letters, not Persian ones; no word joiners, which Arabic does not use.
        {3,
         {"Travaline"},
         {"\u06cc", "\u06a9", "\u067e", "\u0686", "\u0698", "\u06af", "\u200c", "?", ",", "..."}},
    };
    for (const ColumnRules& rules : kRules) {
        for (const CatalogueRow& row : catalogue) {
            const std::string_view text = row.texts[rules.column];
            const std::string where =
                std::string(row.key) + " / " + std::string(languages[rules.column].code);
            for (std::string_view forbidden : rules.forbidden) {
                // Searching the bytes is sound here: in UTF-8, the encoding of one character
                // cannot turn up inside that of another.
                EXPECT_EQ(text.find(forbidden), std::string_view::npos)
                    << where << " contains \"" << forbidden << "\"";
            }
            // English is made of Latin words, so the search for untranslated ones below would fail
            // nearly every row.
            if (rules.column == 0) {
                continue;
            }
            QString rest = toQString(text);
            for (std::string_view kept : rules.keptLatinWords) {
                // Removes each occurrence with regard to case. "欢迎使用 Travaline" leaves only
                // Chinese and passes, while "travaline" would stay behind and fail. The Persian
                // list is empty, so there even Windows has to be written in Persian script.
                rest.remove(toQString(kept));
            }
            EXPECT_FALSE(hasAsciiLetter(rest)) << where << " keeps an untranslated word";
        }
    }
}

TEST(Catalogue, RefreshReadsApartFromTheUpdateButtonsBesideIt) {
    // The notifications panel shows these together; a shared word makes them sound alike.
    for (std::size_t column = 0; column < kLanguageCount; ++column) {
        const QString refresh = toQString(tr("refresh", languages[column].code));
        for (std::string_view key : {"update_install", "check_updates"}) {
            const QString other = toQString(tr(key, languages[column].code));
            // Tested both ways round, since either text may be the longer one. If refresh read
            // "Update", it would be found in the label of update_install and fail.
            EXPECT_FALSE(other.contains(refresh) || refresh.contains(other))
                << key << " / " << languages[column].code;
        }
    }
}

TEST(Catalogue, PersianWordJoinersSitBetweenLetters) {
    // Counts over the whole column, so that the check at the end can tell a table with well placed
    // joiners from one that has none.
    std::size_t joiners = 0;
    for (const CatalogueRow& row : catalogue) {
        const QString text = toQString(row.texts[2]);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QChar(0x200C)) {
                continue;
            }
            ++joiners;
            // The bounds come first, so the neighbours are read only when both exist. The
            // character before may be a mark, because a vowel sign is stored after the letter that
            // carries it; the one after has to be a letter. Two joiners in a row therefore fail.
            const bool between = i > 0 && i + 1 < text.size() &&
                                 (text[i - 1].isLetter() || text[i - 1].isMark()) &&
                                 text[i + 1].isLetter();
            EXPECT_TRUE(between) << row.key << " at " << i;
        }
    }
    // Prefixes such as می and plurals in ها need them, so a table without any lost them.
    EXPECT_GT(joiners, 0u);
}

} // namespace
} // namespace travaline::copy
