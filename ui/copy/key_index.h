#pragma once

#include "copy/ascii_text.h"
#include "copy/catalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace travaline::copy {

namespace detail {

// Open addressing with linear probing, at most half full so that probe runs stay short.
inline constexpr std::size_t kSlotCount = 256;
static_assert(kSlotCount >= 2 * catalogue.size(), "the key index must stay at most half full");
static_assert(catalogue.size() < UINT8_MAX, "slots hold a row number in one byte");

// A slot holds its row number plus one; zero marks an empty slot.
using KeySlots = std::array<std::uint8_t, kSlotCount>;

// Runs at compile time only, where the throw turns a duplicate key into a build error.
consteval KeySlots buildKeySlots() {
    KeySlots keySlots{};
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        const std::string_view key = catalogue[row].key;
        std::size_t slot = hashCodeUnits(key) % kSlotCount;
        while (keySlots[slot] != 0) {
            if (catalogue[keySlots[slot] - 1].key == key) {
                throw std::logic_error("duplicate catalogue key");
            }
            slot = (slot + 1) % kSlotCount;
        }
        keySlots[slot] = static_cast<std::uint8_t>(row + 1);
    }
    return keySlots;
}

inline constexpr KeySlots kKeySlots = buildKeySlots();

consteval std::size_t rowOfFixedKey(std::string_view key) {
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        if (catalogue[row].key == key) {
            return row;
        }
    }
    throw std::logic_error("the catalogue has no row for this key");
}

} // namespace detail

// The row that answers for every key the catalogue lacks, so a lookup always has a text to show.
inline constexpr std::size_t kFallbackRow = detail::rowOfFixedKey("service_unavailable");

// The catalogue row for a key, or the fallback row when there is none (the empty key included).
template <typename Char> constexpr std::size_t rowOf(std::basic_string_view<Char> key) noexcept {
    std::size_t slot = hashCodeUnits(key) % detail::kSlotCount;
    // The index is never full, so an empty slot always ends the probe.
    while (detail::kKeySlots[slot] != 0) {
        const std::size_t row = detail::kKeySlots[slot] - 1u;
        if (equalsAscii(catalogue[row].key, key)) {
            return row;
        }
        slot = (slot + 1) % detail::kSlotCount;
    }
    return kFallbackRow;
}

} // namespace travaline::copy
