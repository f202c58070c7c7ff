#pragma once

#include "update/update_request.h"
#include "win32/update_settings.h"
#include "win32/winsparkle_library.h"

namespace travaline {

// Configures a loaded WinSparkle for this product and this request, in the order the framework
// expects: application details, build, feed address, Authorization header, language, no
// automatic checks, then the three callbacks.
void ConfigureWinSparkle(const WinSparkleFunctions& functions, const UpdateRequest& request,
                         const UpdateSettings& settings);

} // namespace travaline
