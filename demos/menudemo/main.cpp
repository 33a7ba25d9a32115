/*
 * Passes menudemo::run and the texts that describe it to runInTerminal and returns its result as
 * the exit status; the key list in the text has to follow what the menu bar does.
 */
#include <tui/terminal/terminal_main.h>

#include "menudemo.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{
        "menudemo", MAZEWALK_VERSION,
        "Shows a menu bar of four entries over a tiled screen.\n"
        "Keys: Left and Right move the highlight between the entries, Enter runs the\n"
        "highlighted entry (each does nothing), Esc ends the program.\n"
        "Mouse: a click on an entry highlights and runs it, a right click ends the\n"
        "program, the wheel moves the highlight; --no-mouse leaves the mouse to the\n"
        "terminal."};
    return tui::runInTerminal(argc, argv, info, menudemo::run);
}
