# The one version number of every program, the installer and the portable zip: the VERSION
# file at the top of the sources (four numbers, major.minor.patch.build). The programs'
# version resources include the header written here; the package script reads the file.
set(MENUVO_VERSION_FILE ${CMAKE_SOURCE_DIR}/VERSION)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MENUVO_VERSION_FILE})
file(STRINGS ${MENUVO_VERSION_FILE} menuvo_version_line LIMIT_COUNT 1)
string(STRIP "${menuvo_version_line}" menuvo_version_line)
# The installer's ProductVersion allows at most 255.255.65535 in its first three fields.
if(NOT menuvo_version_line MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$"
   OR CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255
   OR CMAKE_MATCH_3 GREATER 65535 OR CMAKE_MATCH_4 GREATER 65535)
  message(FATAL_ERROR "VERSION must hold major.minor.patch.build (at most 255.255.65535.65535), "
                      "not '${menuvo_version_line}'")
endif()
set(MENUVO_VERSION ${menuvo_version_line} CACHE INTERNAL "product version")
set(MENUVO_VERSION_MAJOR ${CMAKE_MATCH_1})
set(MENUVO_VERSION_MINOR ${CMAKE_MATCH_2})
set(MENUVO_VERSION_PATCH ${CMAKE_MATCH_3})
set(MENUVO_VERSION_BUILD ${CMAKE_MATCH_4})
set(MENUVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated CACHE INTERNAL "headers written by CMake")
set(MENUVO_VERSION_HEADER ${MENUVO_GENERATED_DIR}/menuvo_version.h CACHE INTERNAL "version header")
configure_file(${CMAKE_SOURCE_DIR}/cmake/menuvo_version.h.in ${MENUVO_VERSION_HEADER} @ONLY)
include_directories(${MENUVO_GENERATED_DIR})

# Gives a shipped program or library that has no version resource of its own one made from
# the VERSION file, so every file the installer ships carries the product's version.
function(menuvo_add_version_resource target description)
  get_target_property(type ${target} TYPE)
  set(MENUVO_RC_NAME ${target})
  set(MENUVO_RC_DESCRIPTION "${description}")
  if(type STREQUAL "EXECUTABLE")
    set(MENUVO_RC_FILE ${target}.exe)
    set(MENUVO_RC_FILETYPE VFT_APP)
  else()
    set(MENUVO_RC_FILE ${target}.dll)
    set(MENUVO_RC_FILETYPE VFT_DLL)
  endif()
  set(rc ${MENUVO_GENERATED_DIR}/version_resources/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_resource.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/src;${MENUVO_GENERATED_DIR}"
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/src/startmenu/resources/version.h;${MENUVO_VERSION_HEADER}")
endfunction()
