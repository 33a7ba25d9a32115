// menudemo: a menu bar of four entries over a tiled screen. The arrow keys
// walk the bar, Enter runs an entry (each does nothing), Esc ends the program.
#pragma once

namespace menudemo {

// Runs the program on the active console and returns its exit status (0).
int run();

}  // namespace menudemo
