/*
 * Holds the shell's display decisions as plain functions of their arguments, with no state of
 * their own. A section index picks a label key and, together with the loading and sign-in flags,
 * the content to show. The rest turn counts into badges, pick the next theme, choose the error to
 * display and judge whether a sign-in event reveals the window.
 */
#include "shell/shell_rules.h"

#include "state/json_members.h"

#include <array>

namespace travaline {

// The keys stand in the order of Section. An index outside 0 to 3, such as -1 or 4, falls back to
// "connect".
const char* sectionKey(int section) {
    static constexpr std::array<const char*, kSectionCount> keys{"connect", "account",
                                                                 "notifications", "settings"};
    return section >= 0 && section < kSectionCount ? keys[static_cast<std::size_t>(section)]
                                                   : keys[0];
}

// The order of the checks matters: loading hides everything, and settings come before the sign-in
// check so that they stay reachable when signed out.
Content contentFor(bool loaded, int section, bool signedIn) {
    if (!loaded)
        return Content::Spinner;
    if (section == static_cast<int>(Section::Settings))
        return Content::Settings;
    if (!signedIn)
        return Content::Login;
    switch (static_cast<Section>(section)) {
    case Section::Account:
        return Content::Account;
    case Section::Notifications:
        return Content::Notifications;
    // Covers Connect and any index out of range, matching the fallback of sectionKey.
    default:
        return Content::Connection;
    }
}

QString contentName(Content content) {
    switch (content) {
    case Content::Spinner:
        return QStringLiteral("spinner");
    case Content::Settings:
        return QStringLiteral("settings");
    case Content::Login:
        return QStringLiteral("login");
    case Content::Connection:
        return QStringLiteral("connection");
    case Content::Account:
        return QStringLiteral("account");
    case Content::Notifications:
        return QStringLiteral("notifications");
    }
    return {};
}

QString bellBadgeText(int unread) {
    if (unread <= 0)
        return {};
    // 99 is still written out, and 100 becomes "99+".
    return unread >= 100 ? QStringLiteral("99+") : QString::number(unread);
}

// Not capped: 250 unread shows as "250".
QString sidebarBadgeText(int unread) {
    return unread > 0 ? QString::number(unread) : QString();
}

std::string toggledTheme(const std::string& theme) {
    return theme == "dark" ? "light" : "dark";
}

std::optional<std::string> bannerCode(const std::optional<std::string>& lastError,
                                      const Json& snapshot) {
    // Any last error wins, even an empty one, since only its presence is tested.
    if (lastError)
        return lastError;
    for (const char* key : {"login_error", "error"}) {
        const Json& value = memberOrNull(snapshot, key);
        if (!value.is_null())
            return textOf(value);
    }
    return std::nullopt;
}

bool loginEventReveals(const Json& previous, const Json& current, const std::string& loginState) {
    if (current.is_null() || current == previous)
        return false;
    // With no previous event, a current one reveals the window only when the state is "complete".
    // If an event goes back to null, the next one counts as the first again.
    return !previous.is_null() || loginState == "complete";
}

} // namespace travaline
