/*
 * Hands buttondemo::run, with the name, version and help text in info, to runInTerminal, whose
 * result becomes the exit status; drawing and key handling stay in buttondemo.cpp.
 */
#include <tui/terminal/terminal_main.h>

#include "buttondemo.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"buttondemo", MAZEWALK_VERSION,
                                "Shows a push button labelled OK in the top-left corner.\n"
                                "Keys: any key presses the button and ends the program.\n"
                                "Mouse: a click anywhere presses it too; --no-mouse leaves\n"
                                "the mouse to the terminal."};
    return tui::runInTerminal(argc, argv, info, buttondemo::run);
}
