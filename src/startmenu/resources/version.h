/* The program's version, shared by the version resource and any code that shows it. */
#pragma once

// The numbers come from the VERSION file at the top of the sources (see cmake/MenuvoVersion.cmake).
#include "menuvo_version.h"

#define MENUVO_COMPANY "Zorvik"
#define MENUVO_PRODUCT "Menuvo"
