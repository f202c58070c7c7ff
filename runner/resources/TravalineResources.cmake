# travaline_windows_resources(<target>): gives a Windows executable the product's icon
# (resource 101), its manifest and its version resource, from the build settings
# TRAVALINE_PRODUCT_NAME, TRAVALINE_VERSION (major.minor.patch) and TRAVALINE_BUILD.
set(_travaline_resources_dir ${CMAKE_CURRENT_LIST_DIR})

function(travaline_windows_resources target)
  if(NOT TRAVALINE_BUILD MATCHES "^[0-9]+$")
    message(FATAL_ERROR "TRAVALINE_BUILD must be a number")
  endif()
  if(NOT TRAVALINE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "TRAVALINE_VERSION must read major.minor.patch")
  endif()
  set(TRAVALINE_RC_VERSION_NUMBERS
    "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${TRAVALINE_BUILD}")

  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  configure_file(${_travaline_resources_dir}/travaline_version.h.in
    ${generated}/travaline_version.h @ONLY)

  set(rc ${_travaline_resources_dir}/travaline_windows.rc)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${_travaline_resources_dir};${generated}"
    OBJECT_DEPENDS "${_travaline_resources_dir}/app.ico;${_travaline_resources_dir}/travaline_windows.manifest;${generated}/travaline_version.h")
  if(MSVC)
    # The manifest comes from the resource script; the linker must not add a second one.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
