#include "menudemo.h"
#include "terminal/terminal_main.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{
        "menudemo", "1.0.0",
        "Shows a menu bar over a tiled screen.\n"
        "Keys: Left and Right move between the entries, Enter runs one (each does nothing),\n"
        "Esc ends the program."};
    return tui::runInTerminal(argc, argv, info, menudemo::run);
}
