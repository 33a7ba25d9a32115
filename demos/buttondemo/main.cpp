#include "buttondemo.h"
#include "terminal/terminal_main.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"buttondemo", "1.0.0",
                                "Shows a push button labelled OK in the top-left corner.\n"
                                "Keys: any key presses the button and ends the program."};
    return tui::runInTerminal(argc, argv, info, buttondemo::run);
}
