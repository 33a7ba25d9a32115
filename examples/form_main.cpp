// The terminal entry of the form: the whole terminal window is its display,
// 80 x 25 at the least; the line that reports the answers goes to standard
// output once the terminal is given back.
#include <iostream>
#include <string>

#include <tui/terminal/terminal_main.h>

#include "form.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"form", "1.0",
                                "Tab and Shift-Tab move between the fields, Enter means OK,\n"
                                "Esc cancels; the mouse works on every field."};
    std::string reported;
    std::string refused;
    const int status = tui::runInTerminal(
        argc, argv, info,
        [&](tui::screen::Display& display, const tui::ProgramArguments& arguments) {
            if (!arguments.empty()) {
                refused = "form: unknown argument " + arguments.front();
                return 2;
            }
            return form::run(display, reported);
        },
        {80, 25});
    if (!refused.empty()) std::cerr << refused << '\n';
    if (!reported.empty()) std::cout << reported << '\n';
    return status;
}
