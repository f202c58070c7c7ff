# The test programs that mean something on Windows, in the Windows build: the agent link over
# the product's transport and over QProcess's channels (a reference that ships nowhere, see
# tests/bridge), the client state and the update flow against the Windows build of the
# simulated agent, the message catalogue and the update request checks.
# The rest drive X11, Xvfb, AT-SPI or Linux processes, or are Linux scripts. The agent's own
# tests take its state lock and spawn it the POSIX way; the agent is a test tool that ships
# nowhere, and the programs above run its Windows build through every command they send.
# CTest runs each program whole under CMAKE_CROSSCOMPILING_EMULATOR (wine64): listing the
# tests of each program at build time would start wine once per program and build.

# GoogleTest from Debian's sources, built with the cross compiler as tests/win32 does; it
# names its targets GTest::gtest and GTest::gtest_main itself.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# gtest_discover_tests(target [TEST_PREFIX p] [DISCOVERY_TIMEOUT s] [PROPERTIES ...]) as one test.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "TEST_PREFIX;DISCOVERY_TIMEOUT" "PROPERTIES")
  add_test(NAME ${target} COMMAND ${target})
  if(discover_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${discover_PROPERTIES})
  endif()
  set_property(TEST ${target} APPEND PROPERTY LABELS windows)
endfunction()

add_subdirectory(support)
add_subdirectory(bridge)
add_subdirectory(state)
add_subdirectory(copy)
add_subdirectory(update)
add_subdirectory(update_flow)
# The fault suite's client; tests/windows/run drives it under wine (tests/faults/fault_suite --wine).
add_subdirectory(faults)
# The client with the stand-in WinSparkle.dll's digest, for tests/windows/update-under-wine.
add_subdirectory(windows/update_client)
# The helper of the hand-over and tray run under wine.
add_subdirectory(windows)

# The test programs run from the build's bin folder under wine; this points Qt at its plug-ins
# and QML modules in Qt's own prefix, as wine sees it (the Unix root is drive Z:).
if(CMAKE_CROSSCOMPILING)
  file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf
    "[Paths]\nPrefix = Z:${QT6_INSTALL_PREFIX}\n")
endif()
