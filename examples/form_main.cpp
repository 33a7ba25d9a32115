// The terminal entry of the form: the line that reports the answers goes to
// standard output once the terminal is given back.
#include <iostream>
#include <string>

#include <tui/terminal/terminal_main.h>

#include "form.h"

namespace {

// runInTerminal takes a plain function, so the line waits here.
std::string reported;

int program() {
    return form::run(reported);
}

}  // namespace

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"form", "1.0",
                                "Tab and Shift-Tab move between the fields, Enter means OK,\n"
                                "Esc cancels; the mouse works on every field."};
    const int status = tui::runInTerminal(argc, argv, info, program);
    if (!reported.empty()) std::cout << reported << '\n';
    return status;
}
