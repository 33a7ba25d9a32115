// A dialog of the modern layer: "New maze" asks for a name, a size, whether
// to show the walk, a speed and a maze file, and reports what was chosen. It
// draws on the whole display: the desktop fills it, the dialog is centred on
// it, and both follow a resize.
#pragma once

#include <optional>
#include <string>

#include <tui/screen/display.h>
#include <tui/ui/screen.h>

namespace form {

struct NewMaze {
    std::string name;
    int rows = 10;
    bool showWalk = true;
    std::string speed;  // "slow", "normal" or "fast"
    std::string maze;
};

// "name=<name> rows=<rows> walk=<yes|no> speed=<speed> maze=<entry>".
std::string describe(const NewMaze& maze);

// Paints the desktop and runs the dialog: the answers, or none on cancel.
std::optional<NewMaze> askForNewMaze(tui::ui::Screen& screen);

// The whole program: 0 with the line that describes the answers, 1 with
// "cancelled". The line is for standard output once the terminal is back.
int run(tui::screen::Display& display, std::string& line);

}  // namespace form
