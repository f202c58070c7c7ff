#pragma once

#include "travaline_app_export.h"

#include <QString>

#include <vector>

namespace travaline {

// A component built into the client and the licence text its package ships.
struct Licence {
    QString component;
    QString text;
};

// Read from the resource that the build gathers from the packages' own licence files.
TRAVALINE_APP_EXPORT std::vector<Licence> builtInLicences();

} // namespace travaline
