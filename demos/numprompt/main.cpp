/*
 * Passes numprompt::run and its help text to runInTerminal and returns the result as the exit
 * status; the range 1 to 19 in the text repeats inRange in numprompt.cpp, so both change together.
 */
#include <tui/terminal/terminal_main.h>

#include "numprompt.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{
        "numprompt", MAZEWALK_VERSION,
        "Asks for a whole number between 1 and 19 and asks again after any other.\n"
        "Keys: characters are inserted at the cursor, Left and Right move it, Backspace\n"
        "deletes the character before it, Enter takes the number; any key closes the\n"
        "\"Number out of range!\" notice.\n"
        "Mouse: a click on the field moves the cursor there, a click anywhere closes\n"
        "the notice; --no-mouse leaves the mouse to the terminal."};
    return tui::runInTerminal(argc, argv, info, numprompt::run);
}
