#pragma once

#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QString>

#include <optional>
#include <string>

namespace travaline {

class AppState;

// The sections of the sidebar, in its order; the values are the section indexes.
enum class Section { Connect = 0, Account = 1, Notifications = 2, Settings = 3 };
inline constexpr int kSectionCount = 4;

// The catalogue key of a section's label, which also names its icon.
TRAVALINE_APP_EXPORT const char* sectionKey(int section);

// What the content area shows.
enum class Content { Spinner, Settings, Login, Connection, Account, Notifications };
TRAVALINE_APP_EXPORT Content contentFor(bool loaded, int section, bool signedIn);
TRAVALINE_APP_EXPORT QString contentName(Content content);

// Unread counts as badge texts; empty means no badge. The bell caps its count at "99+".
TRAVALINE_APP_EXPORT QString bellBadgeText(int unread);
TRAVALINE_APP_EXPORT QString sidebarBadgeText(int unread);

// The theme the header button switches to: light from dark, dark from anything else.
TRAVALINE_APP_EXPORT std::string toggledTheme(const std::string& theme);

// The code the error banner shows: the last error, else the snapshot's "login_error", else its
// "error". A value that is not text is shown by its JSON form, which the catalogue answers with
// its fallback text.
TRAVALINE_APP_EXPORT std::optional<std::string>
bannerCode(const std::optional<std::string>& lastError, const Json& snapshot);

// Whether a change of the snapshot's "login_event" from `previous` to `current` brings the
// window to the front: the first event only for a completed sign-in, every later change always.
// A null event counts as absent.
TRAVALINE_APP_EXPORT bool loginEventReveals(const Json& previous, const Json& current,
                                            const std::string& loginState);

} // namespace travaline
