#pragma once

#include "json_util.h"

#include <string>

namespace agentsim {

// The service's standing notifications, each with its text in every client language.
// Shape: [{"id", "kind", "title": {"en", "zh", "fa", "ar"}, "body": {...}}, ...].
const Json& standardMessages();

} // namespace agentsim
