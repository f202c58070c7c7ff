# Qt 6 for Windows, as far as compiling goes, for a clone without Qt for Windows (the fallback of
# tests/win32/compile-qt-sources): the Windows configure of the real project gets Debian's Qt
# headers through these imported targets. That
# is sound for compiling: Qt's public headers choose the platform from the compiler's own macros
# (mingw-w64 defines _WIN32, so Q_OS_WIN and the Windows declarations follow), and Debian's
# qconfig.h only switches features; should one of them ever hide a declaration a Windows source
# needs, the check fails rather than passing wrongly. What Qt's Windows package gives every user
# beyond its headers is added below; nothing here links, and resources are left out, as they
# hold no code. moc is run by the check itself (windows_configure.cmake says why).
set(_qt_include /usr/include/x86_64-linux-gnu/qt6)
file(STRINGS ${_qt_include}/QtCore/qconfig.h _qt_version_line REGEX "define QT_VERSION_STR ")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" Qt6_VERSION "${_qt_version_line}")
set(Qt6_VERSION_MAJOR ${CMAKE_MATCH_1})
set(Qt6_VERSION_MINOR ${CMAKE_MATCH_2})
set(Qt6Core_VERSION_MAJOR ${Qt6_VERSION_MAJOR})
set(Qt6Core_VERSION_MINOR ${Qt6_VERSION_MINOR})
set(QT_VERSION_MAJOR ${Qt6_VERSION_MAJOR})
set(QT_VERSION_MINOR ${Qt6_VERSION_MINOR})

# Each module with the modules its headers include (comma-separated).
set(_qt_modules
  "Core|"
  "Network|Core"
  "Gui|Core"
  "QmlIntegration|"
  "Qml|Core,Network,QmlIntegration"
  "QmlModels|Qml"
  "OpenGL|Gui"
  "Quick|Gui,Qml,QmlModels,OpenGL"
  "QuickControls2|Quick"
  "Widgets|Gui"
  "Test|Core"
  "QuickTest|Test,Quick"
)

if(NOT TARGET Qt6::Platform)
  # What Qt's Windows package puts on every target that uses Qt with MinGW.
  add_library(Qt6::Platform INTERFACE IMPORTED)
  set_target_properties(Qt6::Platform PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "UNICODE;_UNICODE;WIN32;WIN64;_WIN64;MINGW_HAS_SECURE_API=1"
    INTERFACE_INCLUDE_DIRECTORIES "${_qt_include}")

  foreach(_entry IN LISTS _qt_modules)
    string(REGEX REPLACE "[|,]" ";" _fields "${_entry}")
    list(GET _fields 0 _module)
    list(SUBLIST _fields 1 -1 _uses)
    string(TOUPPER "${_module}" _upper)
    add_library(Qt6::${_module} INTERFACE IMPORTED)
    set(_links Qt6::Platform)
    foreach(_used IN LISTS _uses)
      if(_used)
        list(APPEND _links Qt6::${_used})
      endif()
    endforeach()
    set_target_properties(Qt6::${_module} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${_qt_include}/Qt${_module}"
      INTERFACE_COMPILE_DEFINITIONS "QT_${_upper}_LIB"
      INTERFACE_LINK_LIBRARIES "${_links}")
    # The private headers sit in a folder named after the version, as in Qt's own package.
    add_library(Qt6::${_module}Private INTERFACE IMPORTED)
    set_target_properties(Qt6::${_module}Private PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES
        "${_qt_include}/Qt${_module}/${Qt6_VERSION};${_qt_include}/Qt${_module}/${Qt6_VERSION}/Qt${_module}"
      INTERFACE_LINK_LIBRARIES Qt6::${_module})
  endforeach()
endif()

foreach(_component IN LISTS Qt6_FIND_COMPONENTS)
  if(NOT TARGET Qt6::${_component})
    set(Qt6_FOUND FALSE)
    set(Qt6_NOT_FOUND_MESSAGE "Qt6::${_component} has no stand-in in ${CMAKE_CURRENT_LIST_FILE}")
    return()
  endif()
  set(Qt6${_component}_FOUND TRUE)
endforeach()

function(qt_add_resources)
endfunction()

# The QML module's steps (type registration, qmlcachegen, resources) produce the same code for
# every platform, and the Linux build compiles it; so the Windows configure only has to accept
# them.
function(qt_add_qml_module)
endfunction()
function(qt_target_qml_sources)
endfunction()
