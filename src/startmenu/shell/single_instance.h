#pragma once
// The start menu program's single-instance guard is the shared one.
#include "common/shell/single_instance.h"

namespace menuvo::startmenu {
using shell::SingleInstance;
}  // namespace menuvo::startmenu
