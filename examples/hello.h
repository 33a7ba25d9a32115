// A small program on the interface library: a note in a window, a menu bar
// whose File entry pulls down a menu, and a message box that greets.
#pragma once

namespace hello {

// The whole program; returns its exit status. Esc on the menu bar ends it.
int run();

}  // namespace hello
