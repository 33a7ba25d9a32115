// The terminal entry: main() only hands its arguments and the program to
// tui::runInTerminal, which answers --help and --version and runs the program
// on the terminal console.
#include <tui/terminal/terminal_main.h>

#include "hello.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"hello", "1.0",
                                "Keys: Left and Right walk the bar, Up and Down the menu,\n"
                                "Enter chooses, Esc closes a menu and ends on the bar."};
    return tui::runInTerminal(argc, argv, info, hello::run);
}
