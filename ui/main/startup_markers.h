#pragma once

namespace travaline::markers {

// Fixed start-up lines on standard error, read by whatever watches the client start.
inline constexpr const char* kUiFirstFrame = "travaline_ui_first_frame";
inline constexpr const char* kServiceReady = "travaline_service_ready";
inline constexpr const char* kDesktopReady = "travaline_desktop_ready";
inline constexpr const char* kDesktopInitializationFailed =
    "travaline_desktop_initialization_failed";

void write(const char* marker);

} // namespace travaline::markers
