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

# The headers nearly every test includes, compiled once for all tests: parsing <windows.h> and
# GoogleTest is most of a small test file's compile time. Test sources get them included first.
set(MENUVO_TEST_PCH_HEADERS <windows.h> <gtest/gtest.h> <algorithm> <functional> <memory>
    <string> <vector>)

# GCC forgets that code from a precompiled header came from a system header, so the C runtime's
# inline wmemcpy then warns about every short wide literal copied into a std::wstring, and
# "INPUT in{INPUT_MOUSE}" about the union it leaves to zero.
set(MENUVO_TEST_PCH_WARNINGS -Wno-stringop-overread -Wno-array-bounds
    -Wno-missing-field-initializers)

# Test sources are compiled without debug information (about a quarter of their compile time)
# and without optimisation (about a quarter of the rest): test objects are half of the build,
# and the code under test, in the product's libraries, keeps the build type's options.
set(MENUVO_TEST_COMPILE_OPTIONS -g0 -O0)

# The one target that compiles the tests' precompiled header; the tests reuse it, which needs
# their compile options to stay the same as the ones set here.
function(menuvo_use_test_pch target)
  if(NOT TARGET menuvo_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/menuvo_test_pch.cpp "// Compiles the tests' precompiled header.\n")
    add_library(menuvo_test_pch OBJECT ${CMAKE_BINARY_DIR}/menuvo_test_pch.cpp)
    target_link_libraries(menuvo_test_pch PRIVATE gtest)
    target_compile_options(menuvo_test_pch PRIVATE ${MENUVO_TEST_COMPILE_OPTIONS}
                           ${MENUVO_TEST_PCH_WARNINGS})
    target_precompile_headers(menuvo_test_pch PRIVATE ${MENUVO_TEST_PCH_HEADERS})
  endif()
  target_compile_options(${target} PRIVATE ${MENUVO_TEST_PCH_WARNINGS})
  target_precompile_headers(${target} REUSE_FROM menuvo_test_pch)
endfunction()

# menuvo_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV K=V ...] [LABELS l ...]
#                  [DESKTOP] [SHARDS n] [TIMEOUT s] [DEPENDS t ...] [NO_UNITY])
# One GoogleTest exe run by CTest under Wine (through scripts/wine-test.sh). Shipped DLLs are
# found through WINEPATH; traces of the code under test are appended to a file per test entry
# (MENUVO_TRACE_FILE).
# DESKTOP: the test needs a desktop to itself (real input, single-instance names, the taskbar):
#   it takes one of the desktop slots scripts/test.sh starts, and runs beside other tests.
# SHARDS n: n CTest entries (name.1 ... name.n), each running every n-th test of the exe
#   (GoogleTest's own sharding), so a long exe spreads over the slots; TIMEOUT is per entry.
# NO_UNITY: the sources are compiled one by one (their file-local helpers share names).
function(menuvo_add_test name)
  cmake_parse_arguments(T "DESKTOP;NO_UNITY" "TIMEOUT;SHARDS" "SOURCES;LIBS;ENV;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  target_compile_options(${name} PRIVATE ${MENUVO_TEST_COMPILE_OPTIONS})
  # Nor is the libraries' debug information written into each static test exe: a link writes
  # about 4 MB instead of 26 MB and takes half the processor time.
  target_link_options(${name} PRIVATE -Wl,--strip-debug)
  # Compiled as one unit per 16 sources: each test file alone spends most of its time loading
  # the precompiled header and instantiating GoogleTest again (ui_tests: 26 s -> 7 s).
  set(unity ON)
  if(T_NO_UNITY)
    set(unity OFF)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MENUVO_TEST_BIN_DIR}
                        UNITY_BUILD ${unity} UNITY_BUILD_BATCH_SIZE 16)
  menuvo_use_test_pch(${name})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  foreach(shard RANGE 1 ${T_SHARDS})
    set(entry ${name})
    set(env "WINEPATH=Z:${MENUVO_DIST_DIR};MENUVO_DIST=Z:${MENUVO_DIST_DIR};MENUVO_SOURCE=Z:${CMAKE_SOURCE_DIR}")
    if(T_SHARDS GREATER 1)
      set(entry ${name}.${shard})
      math(EXPR index "${shard} - 1")
      list(APPEND env GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${index})
    endif()
    list(APPEND env MENUVO_TRACE_FILE=Z:${CMAKE_BINARY_DIR}/traces/${entry}.log ${T_ENV})
    add_test(NAME ${entry} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-test.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${entry} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
                         ENVIRONMENT "${env}")
    if(T_DESKTOP)
      # Started first (they are the long ones), each on a slot of its own.
      # Their timeout stands for their length: CTest starts the long ones first.
      set_tests_properties(${entry} PROPERTIES RESOURCE_GROUPS desktop:1 COST ${T_TIMEOUT})
      if(NOT desktop IN_LIST T_LABELS)
        set_property(TEST ${entry} APPEND PROPERTY LABELS desktop)
      endif()
    endif()
  endforeach()
endfunction()
