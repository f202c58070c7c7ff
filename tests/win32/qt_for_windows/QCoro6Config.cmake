# QCoro for the Windows configure: its headers only, without /usr/include, whose C library
# headers would hide mingw-w64's.
set(QCoro6_VERSION 0.8.0)
if(NOT TARGET QCoro6::Core)
  add_library(QCoro6::Core INTERFACE IMPORTED)
  set_target_properties(QCoro6::Core PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES
      "/usr/include/qcoro6;/usr/include/qcoro6/qcoro;/usr/include/qcoro6/QCoro"
    INTERFACE_LINK_LIBRARIES Qt6::Core)
endif()
