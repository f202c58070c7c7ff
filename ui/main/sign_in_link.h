#pragma once

#include <QLatin1String>
#include <QStringList>

namespace travaline {

// The deep link the browser's sign-in hands to a second start of the client.
inline constexpr const char* kSignInLinkPrefix = "com.travaline.windows:/authorize?";

// A sign-in hand-over: exactly one argument, beginning with the link prefix in exactly its
// letter case. Kept apart from the start-up routine so that a fuzzer reaches it alone.
inline bool isSignInHandOver(const QStringList& arguments) {
    return arguments.size() == 1 &&
           arguments.front().startsWith(QLatin1String(kSignInLinkPrefix), Qt::CaseSensitive);
}

} // namespace travaline
