# The blur's tests in the native build (sanitizers on).
menuvo_add_native_test(menu_blur_native_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gaussian_blur_tests.cpp
  LIBS menu_blur)
