#include <tui/terminal/terminal_main.h>

#include "menudemo.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{
        "menudemo", MAZEWALK_VERSION,
        "Shows a menu bar of four entries over a tiled screen.\n"
        "Keys: Left and Right move the highlight between the entries, Enter runs the\n"
        "highlighted entry (each does nothing), Esc ends the program."};
    return tui::runInTerminal(argc, argv, info, menudemo::run);
}
