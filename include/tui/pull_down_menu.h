// The classic objects live in <tui/classic/>; this path stays for the programs
// and installed code that include it.
#pragma once

#if defined(TUI_DEMO_BUILD)
#error "the demo build of the library has no pull-down menus"
#endif

#include <tui/classic/pull_down_menu.h>
