/*
 * Three build macros fill the UpdateSettings fields by position, so their order matters.
 */
#include "win32/update_settings.h"

namespace travaline {

UpdateSettings ProductUpdateSettings() {
    return {TRAVALINE_WEB_ORIGIN, TRAVALINE_UPDATE_PUBLIC_KEY, TRAVALINE_WINSPARKLE_SHA256};
}

} // namespace travaline
