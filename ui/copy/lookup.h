#pragma once

#include "copy/catalogue.h"
#include "copy/key_index.h"
#include "copy/languages.h"

#include <string_view>

namespace travaline::copy {

// The text of `key` in `language`, UTF-8, pointing into the constant catalogue. An unknown key
// answers with the `service_unavailable` row and an unknown language with English, so it never
// fails. Inside a QObject, call it as copy::tr so that QObject::tr does not hide it.
constexpr std::string_view tr(std::string_view key, std::string_view language) noexcept {
    return catalogue[rowOf(key)].texts[columnOf(language)];
}

} // namespace travaline::copy
