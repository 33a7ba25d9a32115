// The maze workbench as a whole: the desktop, the menu tree and its commands.
#pragma once

namespace mazewalk {

// Runs the workbench from a fresh program state until Esc on the menu bar:
// paints the desktop, builds the ten commands and the menu tree (the bar
// "Demo", "Design", "Options", "About", the Design and Options pull-down menus
// under it and the File menu nested in Options), runs the bar, clears the
// screen and destroys the menus. Returns the exit status, always 0.
int run();

}  // namespace mazewalk
