# Adds every immediate subdirectory of the current source folder that has a CMakeLists.txt,
# so a new folder joins the build without editing its parent.
function(menuvo_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A program's resources (icon, cursors, version, manifest, pictures) as an object library, so
# tests that build its windows carry them too. RC is resources/<name>.rc beside the caller;
# PICTURES are file names in data/<DATA_FOLDER>/, rebuilt into the resources when they change.
function(menuvo_add_program_resources target)
  cmake_parse_arguments(ARG "" "RC;MANIFEST;DATA_FOLDER" "PICTURES" ${ARGN})
  list(TRANSFORM ARG_PICTURES PREPEND ${CMAKE_SOURCE_DIR}/data/${ARG_DATA_FOLDER}/)
  add_library(${target} OBJECT ${ARG_RC})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/data
                             ${CMAKE_CURRENT_SOURCE_DIR}/resources)
  set_source_files_properties(${ARG_RC} PROPERTIES OBJECT_DEPENDS
    "${ARG_PICTURES};${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANIFEST};${CMAKE_SOURCE_DIR}/src/startmenu/resources/version.h;${MENUVO_VERSION_HEADER}")
endfunction()
