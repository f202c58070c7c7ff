/*
 * Lookups into JSON whose shape is not guaranteed. The typed readers go through memberOrNull,
 * which answers a missing key or a non-object record with a shared null, so they need only check
 * the type they get back. Returned references point into the caller's record or at a static, so
 * they must not outlive that record.
 */
#include "state/json_members.h"

namespace travaline {

namespace {

const Json& nullJson() {
    static const Json null;
    return null;
}

const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

} // namespace

const Json& memberOrNull(const Json& record, std::string_view key) {
    if (!record.is_object())
        return nullJson();
    const auto it = record.find(key);
    return it == record.end() ? nullJson() : *it;
}

std::string textMember(const Json& record, std::string_view key, std::string_view fallback) {
    const Json& value = memberOrNull(record, key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

const Json& objectMember(const Json& record, std::string_view key) {
    const Json& value = memberOrNull(record, key);
    return value.is_object() ? value : emptyObject();
}

bool flagMember(const Json& record, std::string_view key) {
    const Json& value = memberOrNull(record, key);
    // No coercion: 1 or "true" reads as false.
    return value.is_boolean() && value.get<bool>();
}

bool sameJsonValue(const Json& a, const Json& b) {
    if (a == b)
        return true;
    // Sorted-member copies compare in n log n, however many members a hostile value has.
    return a.is_structured() && b.is_structured() && nlohmann::json(a) == nlohmann::json(b);
}

std::string textOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace travaline
