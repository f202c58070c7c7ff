/*
 * Builds the texts the update framework is configured with.
 */
#include "update/update_feed.h"

namespace travaline {

std::string AppcastUrl(std::string_view webOrigin) {
    // The path brings its own leading slash, so the origin must end without one.
    return std::string(webOrigin) + "/mobile/v1/windows/update/appcast/";
}

std::string AuthorizationHeaderValue(std::string_view ticket) {
    return "TravalineWindowsUpdate " + std::string(ticket);
}

std::string_view FeedLanguage(std::string_view language) {
    // The result may view the caller's text, which must then outlive it.
    return language == "zh" ? std::string_view("zh_CN") : language;
}

} // namespace travaline
