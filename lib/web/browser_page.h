// The page of the emscripten build: the calls go to the page's script
// (web/site/page.js), which holds the xterm.js terminal, the speaker and the
// working folder.
#pragma once

#include "web/page.h"

namespace tui::web {

// The one page of the program.
Page& browserPage();

}  // namespace tui::web
