# Native Linux build of the portable code, with AddressSanitizer and UBSan.
add_compile_options(-Wall -Wextra -Wshadow -fsanitize=address,undefined
                    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# menuvo_add_native_test(name SOURCES ... LIBS ...)
function(menuvo_add_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
