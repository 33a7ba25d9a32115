// buttondemo: one push button labelled "OK" in the top-left corner, drawn
// over whatever the screen shows. Any key presses it; the program then ends
// and leaves the button on the screen.
#pragma once

namespace buttondemo {

// Runs the program on the active console and returns its exit status (0).
int run();

}  // namespace buttondemo
