/*
 * Starts the program by handing the terminal library the command line, the descriptive text and
 * the function that runs the maze workbench.
 */
#include <tui/terminal/terminal_main.h>

#include "mazewalk_app.h"

int main(int argc, char** argv) {
    // The adjacent literals after the version join into one string, so a line of the text breaks
    // only where \n is written. The text restates keys handled elsewhere, such as Enter toggling a
    // wall in editWalls, and must change with them.
    const tui::ProgramInfo info{
        "mazewalk", MAZEWALK_VERSION,
        "A maze workbench: define a maze, draw its walls, choose a start and a target,\n"
        "save and load it, and watch the walker find a way.\n"
        "Menus: Left and Right walk the bar, Up and Down a pull-down menu, Enter runs\n"
        "the highlighted entry, Esc closes a menu; Esc on the bar ends the program.\n"
        "Input boxes: type, Backspace, Left and Right edit, Enter accepts.\n"
        "Messages and About pages: any key.\n"
        "Wall editor: the arrows move the cursor, Enter toggles a wall, Esc ends.\n"
        "Start and target: the arrows move the cursor, Enter chooses a free cell.\n"
        "After a search: any key closes the maze.\n"
        "Mouse: a click does what the keys would on that cell: it runs a menu entry or\n"
        "closes the menu it lies outside, moves the cursor of an input box, toggles a\n"
        "wall, chooses a free cell or stands for any key; a right click is Esc, the\n"
        "wheel moves a menu's highlight. --no-mouse leaves the mouse to the terminal."};
    // The run function is passed, not called, here; whatever runInTerminal returns becomes the
    // exit status.
    return tui::runInTerminal(argc, argv, info, mazewalk::run);
}
