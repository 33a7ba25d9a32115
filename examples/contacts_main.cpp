// The terminal entry of the contacts book: the whole terminal window as its
// display, the file named on the command line. What the program says on
// standard error goes out once the terminal is given back, so that a refused
// file's line is not lost on the program's screen.
#include <iostream>
#include <sstream>

#include <tui/terminal/terminal_main.h>

#include "contacts.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"contacts", "1.0",
                                "contacts [FILE]: an address book, FILE by default contacts.tsv.\n"
                                "Up, Down, PgUp, PgDn, Home and End choose a contact; Enter edits\n"
                                "it, Ins adds one, Del deletes it; F10 opens the menus; Esc ends."};
    std::ostringstream errors;
    const int status = tui::runInTerminal(
        argc, argv, info,
        [&errors](tui::screen::Display& display, const tui::ProgramArguments& arguments) {
            return contacts::main(display, arguments, errors);
        });
    std::cerr << errors.str();
    return status;
}
