# The portable blur, shared by the Windows build and the native build. The AVX2 variant is
# a separate object compiled with -mavx2; the code picks it at run time only on CPUs that
# have AVX2, so the program still runs on any x64 CPU.
set(MENUVO_BLUR_DIR ${CMAKE_CURRENT_LIST_DIR})
function(menuvo_add_blur_library name)
  add_library(${name} STATIC ${MENUVO_BLUR_DIR}/gaussian_blur.cpp
              ${MENUVO_BLUR_DIR}/gaussian_blur_avx2.cpp)
  set_source_files_properties(${MENUVO_BLUR_DIR}/gaussian_blur_avx2.cpp
    TARGET_DIRECTORY ${name} PROPERTIES COMPILE_OPTIONS "-mavx2")
  # The vector types never cross a function boundary the ABI note warns about.
  target_compile_options(${name} PRIVATE -Wno-psabi -O3)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
