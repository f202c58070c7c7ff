#pragma once

#include "bridge/json.h"

#include <string>
#include <string_view>

namespace travaline {

// Readers of loosely typed agent records. An absent or null member gives the default, and so
// does a member of an unexpected type: a view must never fail on what the agent sends.
std::string textMember(const Json& record, std::string_view key, std::string_view fallback);
const Json& objectMember(const Json& record, std::string_view key);
const Json& memberOrNull(const Json& record, std::string_view key);
bool flagMember(const Json& record, std::string_view key);

// JSON value equality whatever the order of an object's members, which the order-keeping Json
// type would otherwise count as a difference.
bool sameJsonValue(const Json& a, const Json& b);

// The text form of a value: a string as it is, anything else as compact JSON.
std::string textOf(const Json& value);

} // namespace travaline
