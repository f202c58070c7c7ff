#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace travaline {

// One value of the update channel's codec. It is free of any UI toolkit and of Win32, so the
// request checks built on it run, and are fuzzed, on every platform. Texts are UTF-8.
class ChannelValue {
public:
    using List = std::vector<ChannelValue>;
    using Map = std::map<std::string, ChannelValue, std::less<>>;

    ChannelValue() = default;
    ChannelValue(std::nullptr_t) {}
    ChannelValue(bool value) : value(value) {}
    ChannelValue(std::int32_t value) : value(value) {}
    ChannelValue(std::int64_t value) : value(value) {}
    ChannelValue(double value) : value(value) {}
    ChannelValue(std::string value) : value(std::move(value)) {}
    ChannelValue(const char* value) : value(std::string(value)) {}
    ChannelValue(List value) : value(std::move(value)) {}
    ChannelValue(Map value) : value(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }

    // The value of the given kind, or null when the value is of another kind.
    const std::string* Text() const { return std::get_if<std::string>(&value); }
    const List* AsList() const { return std::get_if<List>(&value); }
    const Map* AsMap() const { return std::get_if<Map>(&value); }
    List* AsList() { return std::get_if<List>(&value); }
    Map* AsMap() { return std::get_if<Map>(&value); }

    // A 32-bit integer sign-extended or a 64-bit one; nothing for any other kind, since the
    // codec never turns a text or a floating-point number into an integer.
    std::optional<std::int64_t> Integer() const;

    // The member of a map under key; null when this is not a map or the key is absent.
    const ChannelValue* Member(std::string_view key) const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, List, Map>
        value;
};

} // namespace travaline
