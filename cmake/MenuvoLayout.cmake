# Lays the shipped data folders out beside the programs in the installed layout.
set(menuvo_data_dirs Language Resources StartButtonSkin Data)
set(layout_stamps)
foreach(d ${menuvo_data_dirs})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${d}/*)
  set(stamp ${CMAKE_BINARY_DIR}/layout-${d}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MENUVO_DIST_DIR}/${d}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/${d} ${MENUVO_DIST_DIR}/${d}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Laying out ${d}")
  list(APPEND layout_stamps ${stamp})
endforeach()
if(EXISTS "${CMAKE_SOURCE_DIR}/data/Update History.txt")
  configure_file("${CMAKE_SOURCE_DIR}/data/Update History.txt" "${MENUVO_DIST_DIR}/Update History.txt" COPYONLY)
endif()
add_custom_target(layout ALL DEPENDS ${layout_stamps})
