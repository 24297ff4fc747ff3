// The blur's fast path compiled for AVX2 (this file only is built with -mavx2). Called
// only after CpuHasAvx2() said yes.
#include <immintrin.h>

#include "startmenu/menu/skin/gaussian_blur_plan.h"

#define BLUR_ISA avx2
#define BLUR_ROW_PASSES "startmenu/menu/skin/gaussian_blur_avx2_rows.inc"
#include "startmenu/menu/skin/gaussian_blur_fast.inc"

namespace menuvo::menu::skin::blur_detail {

void RunFastAvx2(const Plan& plan) { avx2::RunFast(plan); }

}  // namespace menuvo::menu::skin::blur_detail
