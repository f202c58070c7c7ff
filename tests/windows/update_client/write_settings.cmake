# cmake -DLIBRARY=<dll> -DSETTINGS_SOURCE=<update_settings.cpp> -DOUTPUT=<file>
#       -P write_settings.cmake
# Writes a source that compiles the product's update settings with the library's SHA-256 as
# the expected digest of WinSparkle.dll. The file is rewritten only when its text changes.
file(SHA256 "${LIBRARY}" digest)
set(text "// Written by write_settings.cmake from ${LIBRARY}.\n"
  "#define TRAVALINE_WINSPARKLE_SHA256 \"${digest}\"\n"
  "#include \"${SETTINGS_SOURCE}\"\n")
string(CONCAT text ${text})
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
