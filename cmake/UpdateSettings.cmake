# Build settings of the Windows program's update installer: the update feed's Ed25519 public key
# and the digest WinSparkle.dll must have before the runner loads it. A product build must be given
# both; a placeholder would reach users as a client that can never update, so configuring fails.

set(_placeholder_key "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")

if(TRAVALINE_DEMO AND NOT TRAVALINE_UPDATE_PUBLIC_KEY)
  set(TRAVALINE_UPDATE_PUBLIC_KEY "${TRAVALINE_TEST_FEED_PUBLIC_KEY}" CACHE STRING
    "Ed25519 public key of the update feed, 44 characters of Base64")
endif()
if(NOT TRAVALINE_UPDATE_PUBLIC_KEY OR TRAVALINE_UPDATE_PUBLIC_KEY STREQUAL _placeholder_key)
  message(FATAL_ERROR "TRAVALINE_UPDATE_PUBLIC_KEY is not set: give the update feed's Ed25519 public key (Base64)")
endif()
# A text setting, however it was given (a preset or -D may leave it untyped).
set(TRAVALINE_UPDATE_PUBLIC_KEY "${TRAVALINE_UPDATE_PUBLIC_KEY}" CACHE STRING
  "Ed25519 public key of the update feed, 44 characters of Base64" FORCE)

# The digest is taken from the very file the build deploys, copied beside the programs here, so
# the two can never drift apart (scripts/windows-winsparkle checks the file first).
set(TRAVALINE_WINSPARKLE_DLL "" CACHE FILEPATH "The WinSparkle.dll the build ships (its licences/ beside it)")
if(NOT TRAVALINE_WINSPARKLE_DLL OR NOT EXISTS "${TRAVALINE_WINSPARKLE_DLL}")
  message(FATAL_ERROR "TRAVALINE_WINSPARKLE_DLL is not set: name the WinSparkle.dll to ship (scripts/windows-winsparkle)")
endif()
get_filename_component(_winsparkle_dir "${TRAVALINE_WINSPARKLE_DLL}" DIRECTORY)
set(TRAVALINE_WINSPARKLE_LICENCES "${_winsparkle_dir}/licences")
configure_file("${TRAVALINE_WINSPARKLE_DLL}" "${CMAKE_BINARY_DIR}/bin/WinSparkle.dll" COPYONLY)
file(SHA256 "${CMAKE_BINARY_DIR}/bin/WinSparkle.dll" TRAVALINE_WINSPARKLE_SHA256)
set(TRAVALINE_WINSPARKLE_SHA256 "${TRAVALINE_WINSPARKLE_SHA256}" CACHE STRING
  "SHA-256 of the shipped WinSparkle.dll (taken from TRAVALINE_WINSPARKLE_DLL)" FORCE)
file(GLOB _winsparkle_licences "${TRAVALINE_WINSPARKLE_LICENCES}/*.txt")
if(NOT _winsparkle_licences)
  message(FATAL_ERROR "TRAVALINE_WINSPARKLE_DLL has no licences/ beside it: ${TRAVALINE_WINSPARKLE_LICENCES}")
endif()
file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/bin/licences/WinSparkle")
file(COPY ${_winsparkle_licences} DESTINATION "${CMAKE_BINARY_DIR}/bin/licences/WinSparkle")
message(STATUS "WinSparkle.dll ${TRAVALINE_WINSPARKLE_SHA256}, update feed key ${TRAVALINE_UPDATE_PUBLIC_KEY}")
