// In the web build a program's main() runs it in its page: the same entries as
// on a terminal, with no command line to answer, since a page has none (a
// program of the modern layer gets no arguments of its own).
#include <sys/stat.h>

#include <clocale>
#include <exception>
#include <string>

#include <tui/console.h>
#include <tui/terminal/terminal_main.h>

#include "web/browser_page.h"
#include "web/web_console.h"
#include "web/web_display.h"

namespace tui {

namespace {

constexpr int STATUS_FAILED = 1;
// What a shell reports for a program ended by SIGINT.
constexpr int STATUS_INTERRUPTED = 128 + 2;
// What a process started from a shell has; the browser's C library starts
// with every permission masked, which would save files no one may read.
constexpr mode_t SHELL_UMASK = 022;

// What a process started from a shell has, in a page too.
void prepareProcess() {
    umask(SHELL_UMASK);
    // Text that goes to the file system (file names) takes the user's
    // character set, as on a terminal: in a page, always UTF-8.
    std::setlocale(LC_CTYPE, "");
}

// Runs the program, telling the page how it ended.
template <typename Program>
int runInPage(const ProgramInfo& info, const Program& program) {
    prepareProcess();
    web::Page& page = web::browserPage();
    int status = STATUS_FAILED;
    std::string how = std::string(info.name) + " has ended.";
    try {
        status = program(page);
    } catch (const web::Interrupted&) {
        status = STATUS_INTERRUPTED;
        how = std::string(info.name) + " was ended by Ctrl-C.";
    } catch (const std::exception& error) {
        how = std::string(info.name) + " stopped: " + error.what();
    }
    page.programEnded(how);
    return status;
}

}  // namespace

int runInTerminal(int, char**, const ProgramInfo& info, int (*program)()) {
    return runInPage(info, [program](web::Page& page) {
        web::WebConsole console(page);
        ConsoleSession session(console);
        return program();
    });
}

int runInTerminal(
    int, char**, const ProgramInfo& info, const ProgramPreparation& prepare,
    const std::function<int(screen::Display& display, const ProgramArguments& arguments)>& program,
    screen::Size minimum) {
    return runInPage(info, [&prepare, &program, minimum](web::Page& page) {
        if (const std::optional<int> status = prepare(ProgramArguments{})) return *status;
        web::WebDisplay display(page, minimum);
        return program(display, ProgramArguments{});
    });
}

}  // namespace tui
