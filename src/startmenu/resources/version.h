/* The program's version, shared by the version resource and any code that shows it. */
#pragma once

#define MENUVO_VERSION_MAJOR 1
#define MENUVO_VERSION_MINOR 0
#define MENUVO_VERSION_PATCH 0
#define MENUVO_VERSION_BUILD 0
#define MENUVO_VERSION_TEXT "1.0.0.0"

#define MENUVO_COMPANY "Zorvik"
#define MENUVO_PRODUCT "Menuvo"
