#include "copy/copy.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace travaline::copy {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

TEST(Catalogue, KeysFollowTheKeyTable) {
    constexpr std::array<std::string_view, 74> kKeys{
        "core_stop_failed", "mode_tunnel", "mode_proxy", "mode_tunnel_hint", "mode_proxy_hint",
        "proxy_settings_unavailable", "proxy_helper_unavailable", "proxy_settings_changed",
        "proxy_restore_failed", "update_check_failed", "update_title", "update_available",
        "update_install", "update_consent", "update_failed", "check_updates", "up_to_date",
        "browser_login", "fetching_config", "starting_tunnel", "checking_tunnel", "retrying",
        "diagnostics", "copied", "local_service_unavailable", "local_service_forbidden", "licenses",
        "connect", "account", "notifications", "settings", "connected", "disconnected",
        "connecting", "reconnecting", "disconnect", "response", "duration", "automatic", "signin",
        "welcome", "active", "inactive", "usage", "unlimited", "expires", "renews", "refresh",
        "billing", "support", "logout", "confirm_logout", "cancel", "appearance", "light", "dark",
        "system", "language", "empty", "private", "retry", "authentication_required",
        "login_expired", "access_unavailable", "rate_limited", "service_unavailable",
        // Spoken by screen readers only.
        "unread", "unread_count", "marked_read", "switch_to_dark", "switch_to_light",
        "connection_mode", "signed_in", "back_to_settings"};
    ASSERT_EQ(catalogue.size(), kKeys.size());
    for (std::size_t row = 0; row < kKeys.size(); ++row) {
        EXPECT_EQ(catalogue[row].key, kKeys[row]) << "row " << row;
    }
}

bool isInvisibleEdge(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Format;
}

TEST(Catalogue, EveryRowHasFourTrimmedTexts) {
    for (const CatalogueRow& row : catalogue) {
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            const QString text = toQString(row.texts[column]);
            const std::string where =
                std::string(row.key) + " / " + std::string(languages[column].code);
            ASSERT_FALSE(text.isEmpty()) << where;
            EXPECT_FALSE(isInvisibleEdge(text.front())) << where;
            EXPECT_FALSE(isInvisibleEdge(text.back())) << where;
            EXPECT_FALSE(text.contains(QStringLiteral("  "))) << where;
        }
    }
}

// What must not appear in a column: Latin words other than the names the column keeps,
// ASCII stand-ins for typographic characters, and letters of the neighbouring script.
struct ColumnRules {
    std::size_t column;
    std::vector<std::string_view> keptLatinWords;
    std::vector<std::string_view> forbidden;
};

bool hasAsciiLetter(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetter()) {
            return true;
        }
    }
    return false;
}

TEST(Catalogue, EachColumnKeepsItsScriptConventions) {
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
                EXPECT_EQ(text.find(forbidden), std::string_view::npos)
                    << where << " contains \"" << forbidden << "\"";
            }
            if (rules.column == 0) {
                continue;
            }
            QString rest = toQString(text);
            for (std::string_view kept : rules.keptLatinWords) {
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
            EXPECT_FALSE(other.contains(refresh) || refresh.contains(other))
                << key << " / " << languages[column].code;
        }
    }
}

TEST(Catalogue, PersianWordJoinersSitBetweenLetters) {
    std::size_t joiners = 0;
    for (const CatalogueRow& row : catalogue) {
        const QString text = toQString(row.texts[2]);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QChar(0x200C)) {
                continue;
            }
            ++joiners;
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
