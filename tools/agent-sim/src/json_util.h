#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace agentsim {

using Json = nlohmann::ordered_json;

// The state file may be edited by hand or shaped by a scenario, so every read tolerates absent
// members and wrong types by falling back to a default.

inline const Json& member(const Json& object, const char* key) {
    static const Json null;
    if (!object.is_object()) {
        return null;
    }
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

inline bool isTrue(const Json& object, const char* key) {
    const Json& value = member(object, key);
    return value.is_boolean() && value.get<bool>();
}

inline std::string stringOr(const Json& object, const char* key, const std::string& fallback) {
    const Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

inline std::int64_t integerOr(const Json& object, const char* key, std::int64_t fallback) {
    const Json& value = member(object, key);
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        return static_cast<std::int64_t>(value.get<double>());
    }
    return fallback;
}

// Returns the member as an object, replacing whatever non-object value was there.
inline Json& objectMember(Json& object, const char* key) {
    Json& value = object[key];
    if (!value.is_object()) {
        value = Json::object();
    }
    return value;
}

// Compact text as written on the wire; invalid UTF-8 never throws here.
inline std::string compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace agentsim
