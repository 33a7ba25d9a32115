// The terminal entry of the contacts book: the file named on the command line
// is read before the terminal is taken, so that a refused one is said on
// standard error with nothing written to the terminal; then the book runs on
// the whole window.
#include <iostream>
#include <optional>
#include <variant>

#include <tui/terminal/terminal_main.h>

#include "contacts.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"contacts", "1.0",
                                "contacts [FILE]: an address book, FILE by default contacts.tsv.\n"
                                "Up, Down, PgUp, PgDn, Home and End choose a contact; Enter edits\n"
                                "it, Ins adds one, Del deletes it; F10 opens the menus; Esc ends."};
    std::variant<contacts::Opened, int> opened;
    return tui::runInTerminal(
        argc, argv, info,
        [&opened](const tui::ProgramArguments& arguments) {
            opened = contacts::open(arguments, std::cerr);
            const int* status = std::get_if<int>(&opened);
            return status ? std::optional<int>(*status) : std::nullopt;
        },
        [&opened](tui::screen::Display& display, const tui::ProgramArguments&) {
            return contacts::run(display, std::get<contacts::Opened>(std::move(opened)));
        });
}
