# Included after the project's project() in the Windows configure of tests/win32/compile-qt-sources.
#
# AUTOMOC is turned off there: its step waits for the targets each target links, and those
# cannot be linked without Qt's Windows libraries. The check runs the host moc itself for the
# sources that need it and puts the output in one folder that every target searches.
set(TRAVALINE_WINDOWS_MOC_DIR ${CMAKE_BINARY_DIR}/windows_moc)
file(MAKE_DIRECTORY ${TRAVALINE_WINDOWS_MOC_DIR})

function(travaline_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    travaline_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(travaline_moc_by_hand)
  travaline_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      target_include_directories(${target} PRIVATE ${TRAVALINE_WINDOWS_MOC_DIR})
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL travaline_moc_by_hand)
