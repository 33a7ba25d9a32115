// The form in its web page: the page's whole terminal is its display (the
// terminal entry of examples/ shows it through the classic 80 x 25 console),
// and the line that reports the answers goes to standard output, which the
// page shows once the program has ended.
#include <iostream>
#include <string>

#include <tui/console.h>
#include <tui/terminal/terminal_main.h>

#include "form.h"

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"form", "1.0", ""};
    return tui::runInTerminal(argc, argv, info,
                              [](tui::screen::Display& display, const tui::ProgramArguments&) {
                                  std::string line;
                                  const int status = form::run(display, line);
                                  std::cout << line << std::endl;
                                  return status;
                              },
                              {tui::SCREEN_COLUMNS, tui::SCREEN_ROWS});
}
