// The classic objects live in <tui/classic/>; this path stays for the programs
// and installed code that include it.
#pragma once

#include <tui/classic/shadow.h>
