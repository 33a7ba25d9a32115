// In the web build a program's main() runs it in its page: the same entry as
// on a terminal, with no command line to answer, since a page has none.
#include <sys/stat.h>

#include <clocale>
#include <exception>
#include <string>

#include <tui/console.h>
#include <tui/terminal/terminal_main.h>

#include "web/browser_page.h"
#include "web/web_console.h"

namespace tui {

namespace {

constexpr int STATUS_FAILED = 1;
// What a shell reports for a program ended by SIGINT.
constexpr int STATUS_INTERRUPTED = 128 + 2;
// What a process started from a shell has; the browser's C library starts
// with every permission masked, which would save files no one may read.
constexpr mode_t SHELL_UMASK = 022;

}  // namespace

int runInTerminal(int, char**, const ProgramInfo& info, int (*program)()) {
    umask(SHELL_UMASK);
    // Text that goes to the file system (file names) takes the user's
    // character set, as on a terminal: in a page, always UTF-8.
    std::setlocale(LC_CTYPE, "");
    web::Page& page = web::browserPage();
    int status = STATUS_FAILED;
    std::string how = std::string(info.name) + " has ended.";
    try {
        web::WebConsole console(page);
        ConsoleSession session(console);
        status = program();
    } catch (const web::Interrupted&) {
        status = STATUS_INTERRUPTED;
        how = std::string(info.name) + " was ended by Ctrl-C.";
    } catch (const std::exception& error) {
        how = std::string(info.name) + " stopped: " + error.what();
    }
    page.programEnded(how);
    return status;
}

}  // namespace tui
