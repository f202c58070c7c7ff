/*
 * Passes one update request's details to an already loaded WinSparkle through its function table.
 * The values are built as local strings first and handed over as raw pointers, so each string
 * outlives the call that reads it. Neither init nor checkUpdateWithUiAndInstall is called here.
 */
#include "win32/winsparkle_configuration.h"

#include "update/product_release.h"
#include "update/update_feed.h"
#include "win32/update_callbacks.h"

#include <string>

namespace travaline {
namespace {

constexpr wchar_t kCompanyName[] = L"Travaline";
constexpr wchar_t kApplicationName[] = L"Travaline";

// Each char becomes one wide character, which is right only for ASCII: a two-byte UTF-8 letter
// would come out as two wrong characters.
std::wstring WidenAscii(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

void ConfigureWinSparkle(const WinSparkleFunctions& functions, const UpdateRequest& request,
                         const UpdateSettings& settings) {
    const std::wstring version = WidenAscii(VersionText(CurrentVersion()));
    const std::wstring build = std::to_wstring(CurrentBuild());
    const std::string appcastUrl = AppcastUrl(settings.webOrigin);
    const std::string authorization = AuthorizationHeaderValue(request.ticket);
    const std::string language(FeedLanguage(request.language));

    functions.setAppDetails(kCompanyName, kApplicationName, version.c_str());
    functions.setAppBuildVersion(build.c_str());
    functions.setAppcastUrl(appcastUrl.c_str());
    functions.setHttpHeader("Authorization", authorization.c_str());
    functions.setLang(language.c_str());
    functions.setAutomaticCheckForUpdates(0);
    functions.setUpdateDismissedCallback(&OnUpdateDismissed);
    functions.setErrorCallback(&OnUpdateError);
    functions.setUserRunInstallerCallback(&OnRunInstaller);
}

} // namespace travaline
