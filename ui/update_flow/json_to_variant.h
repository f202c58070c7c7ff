#pragma once

#include "bridge/json.h"

#include <QVariant>

namespace travaline {

// An agent value in the update channel's codec: integers as qlonglong (the agent's
// non-negative numbers included, as long as they fit), texts as QString, objects and lists
// member by member.
QVariant jsonToVariant(const Json& value);

} // namespace travaline
