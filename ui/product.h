#pragma once

// Build settings of the product (CMake cache variables), fixed at build time.
namespace travaline::product {

inline constexpr const char* kName = TRAVALINE_PRODUCT_NAME;
inline constexpr const char* kVersion = TRAVALINE_VERSION;
inline constexpr const char* kWebOrigin = TRAVALINE_WEB_ORIGIN;

} // namespace travaline::product
