/*
 * Typed reads of a channel value, where a wrong kind or an absent key gives an empty result
 * instead of an error.
 */
#include "update/channel_value.h"

namespace travaline {

std::optional<std::int64_t> ChannelValue::Integer() const {
    if (const auto* narrow = std::get_if<std::int32_t>(&value))
        return *narrow;
    if (const auto* wide = std::get_if<std::int64_t>(&value))
        return *wide;
    return std::nullopt;
}

const ChannelValue* ChannelValue::Member(std::string_view key) const {
    const Map* map = AsMap();
    if (map == nullptr)
        return nullptr;
    // The map's transparent comparator takes the view without building a string. The result points
    // into this map and lasts no longer than its entry.
    const auto found = map->find(key);
    return found == map->end() ? nullptr : &found->second;
}

} // namespace travaline
