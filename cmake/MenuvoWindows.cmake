# Compiler settings for every Windows target: Unicode, Windows 8 API level, warnings,
# and static runtime so each binary needs only system DLLs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                        _WIN32_WINNT=0x0602 WINVER=0x0602 _WIN32_IE=0x0800)
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>
                    $<$<COMPILE_LANGUAGE:C,CXX>:-Wshadow>)
add_link_options(-static -static-libgcc -static-libstdc++)

set(MENUVO_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE INTERNAL "installed layout")
set(MENUVO_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/test-bin CACHE INTERNAL "test executables")

# A shipped program or DLL: built straight into the installed layout.
function(menuvo_ship target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${MENUVO_DIST_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${MENUVO_DIST_DIR}
    PREFIX "")
endfunction()

# A GUI program (no console window) that ships.
function(menuvo_gui_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  menuvo_ship(${target})
endfunction()

# Builds GoogleTest from Debian's sources with the cross compiler.
macro(menuvo_add_googletest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
endmacro()

# menuvo_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV K=V ...] [LABELS l ...])
# One GoogleTest exe run by CTest under Wine. Shipped DLLs are found through WINEPATH;
# traces of the code under test are appended to a file per test (MENUVO_TRACE_FILE).
function(menuvo_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MENUVO_TEST_BIN_DIR})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  file(TO_NATIVE_PATH "${MENUVO_DIST_DIR}" dist_native)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "WINEPATH=Z:${MENUVO_DIST_DIR};MENUVO_DIST=Z:${MENUVO_DIST_DIR};MENUVO_SOURCE=Z:${CMAKE_SOURCE_DIR};MENUVO_TRACE_FILE=Z:${CMAKE_BINARY_DIR}/traces/${name}.log;${T_ENV}")
endfunction()
