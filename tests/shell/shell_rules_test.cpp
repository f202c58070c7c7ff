/*
 * Checks the rules that decide what the shell shows: badge texts, the page on display, the theme
 * toggle, the banner's code, whether a login event reveals the window, and the frame's theme mode,
 * brightness and text direction. Each rule is called directly with literal inputs, so these tests
 * create no window and start no agent. Where cases run in a loop, the values streamed after an
 * expectation tell which case failed.
 */
#include "shell/frame_rules.h"
#include "shell/shell_rules.h"

#include <gtest/gtest.h>

namespace travaline {
namespace {

// The bell has room for two digits, so 99 is its last exact count and 100 becomes "99+", while the
// sidebar spells out 1234 in full. Zero and negative counts give empty text in both.
TEST(ShellRules, BadgeTexts) {
    struct Case {
        int unread;
        const char* bell;
        const char* sidebar;
    };
    for (const Case& c :
         {Case{0, "", ""}, Case{-1, "", ""}, Case{1, "1", "1"}, Case{99, "99", "99"},
          Case{100, "99+", "100"}, Case{1234, "99+", "1234"}}) {
        EXPECT_EQ(bellBadgeText(c.unread), QString::fromLatin1(c.bell)) << c.unread;
        EXPECT_EQ(sidebarBadgeText(c.unread), QString::fromLatin1(c.sidebar)) << c.unread;
    }
}

// The checks rank in a fixed order: an unloaded state shows the spinner even for section 3, a
// loaded section 3 shows the settings with or without a sign-in, and sections 0 to 2 show the
// login until someone is signed in.
TEST(ShellRules, ContentFollowsLoadingSectionAndSignIn) {
    struct Case {
        bool loaded;
        int section;
        bool signedIn;
        Content content;
    };
    for (const Case& c : {
             Case{false, 0, true, Content::Spinner},
             Case{false, 3, false, Content::Spinner},
             Case{true, 3, false, Content::Settings},
             Case{true, 3, true, Content::Settings},
             Case{true, 0, false, Content::Login},
             Case{true, 1, false, Content::Login},
             Case{true, 2, false, Content::Login},
             Case{true, 0, true, Content::Connection},
             Case{true, 1, true, Content::Account},
             Case{true, 2, true, Content::Notifications},
         }) {
        EXPECT_EQ(contentFor(c.loaded, c.section, c.signedIn), c.content)
            << c.loaded << " " << c.section << " " << c.signedIn;
    }
}

// The match is exact, so "system" and the capitalised "Dark" both lead to "dark".
TEST(ShellRules, ThemeButtonSwitchesToLightOnlyFromDark) {
    EXPECT_EQ(toggledTheme("dark"), "light");
    EXPECT_EQ(toggledTheme("light"), "dark");
    EXPECT_EQ(toggledTheme("system"), "dark");
    EXPECT_EQ(toggledTheme("Dark"), "dark");
}

// The explicit code comes first, then login_error, then error. A JSON null counts as absent and
// lets the next one through, and a code that is not a string is shown as its JSON text, so 42
// becomes "42".
TEST(ShellRules, BannerShowsTheFirstPresentCode) {
    const Json both = Json::parse(R"({"login_error":"login_expired","error":"core_stop_failed"})");
    EXPECT_EQ(bannerCode(std::string("rate_limited"), both), "rate_limited");
    EXPECT_EQ(bannerCode(std::nullopt, both), "login_expired");
    EXPECT_EQ(bannerCode(std::nullopt, Json::parse(R"({"login_error":null,"error":"retry"})")),
              "retry");
    EXPECT_EQ(bannerCode(std::nullopt, Json::parse(R"({"error":42})")), "42");
    EXPECT_EQ(bannerCode(std::nullopt, Json::object()), std::nullopt);
    EXPECT_EQ(bannerCode(std::nullopt, Json::parse(R"({"login_error":null,"error":null})")),
              std::nullopt);
}

// With no earlier event, a new one reveals the window only when the login state is "complete".
// After an earlier event, a different value that is not null reveals it in any login state tried
// here. Values compare as JSON, so the number 3 and the string "3" differ.
TEST(ShellRules, LoginEventRevealsTheWindow) {
    struct Case {
        const char* previous;
        const char* current;
        const char* loginState;
        bool reveals;
    };
    for (const Case& c : {
             Case{"null", "3", "complete", true},
             Case{"null", "3", "waiting", false},
             Case{"null", "3", "", false},
             Case{"3", "4", "waiting", true},
             Case{"3", "4", "", true},
             Case{"3", "3", "complete", false},
             Case{"3", "null", "complete", false},
             Case{"3", "\"3\"", "", true},
         }) {
        EXPECT_EQ(loginEventReveals(Json::parse(c.previous), Json::parse(c.current), c.loginState),
                  c.reveals)
            << c.previous << " -> " << c.current << " " << c.loginState;
    }
}

// Only the exact words pick a fixed mode, and anything else follows the system. The flag given to
// brightnessOf matters in System mode alone. Direction also goes by the exact code, so "fa-IR"
// reads left to right.
TEST(FrameRules, ThemeModeAndDirection) {
    EXPECT_EQ(themeModeOf("light"), ThemeMode::Light);
    EXPECT_EQ(themeModeOf("dark"), ThemeMode::Dark);
    for (const char* other : {"system", "", "Dark", "auto"}) {
        EXPECT_EQ(themeModeOf(other), ThemeMode::System) << other;
    }
    EXPECT_EQ(brightnessOf(ThemeMode::System, true), Brightness::Dark);
    EXPECT_EQ(brightnessOf(ThemeMode::System, false), Brightness::Light);
    EXPECT_EQ(brightnessOf(ThemeMode::Light, true), Brightness::Light);
    EXPECT_EQ(brightnessOf(ThemeMode::Dark, false), Brightness::Dark);

    EXPECT_TRUE(isRightToLeft("fa"));
    EXPECT_TRUE(isRightToLeft("ar"));
    for (const char* leftToRight : {"en", "zh", "FA", "fa-IR", ""}) {
        EXPECT_FALSE(isRightToLeft(leftToRight)) << leftToRight;
    }
}

} // namespace
} // namespace travaline
