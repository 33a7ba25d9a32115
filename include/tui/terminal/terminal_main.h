// The entry of every program: main() hands over its arguments, a few words
// about itself and the function that is the program.
//
//   int main(int argc, char** argv) {
//       const tui::ProgramInfo info{"buttondemo", "1.0.0", "Keys: ..."};
//       return tui::runInTerminal(argc, argv, info, buttondemo::run);
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/screen/display.h>
#include <tui/screen/geometry.h>

namespace tui {

struct ProgramInfo {
    const char* name;
    const char* version;
    // What --help prints: a short text with the program's keys.
    const char* usage;
};

// Answers --help (a usage line and the usage text on standard output, status 0) and --version
// ("<name> <version>", status 0), or, when standard output does not take the answer, says so in
// one line on standard error with status 1; any other argument but --no-mouse is refused with one
// line on standard error and status 2. Without arguments, or with --no-mouse alone, it needs
// standard input and output to be terminals (otherwise one line on standard error, status 1,
// nothing touched), runs the program on the terminal console and returns its status; the terminal
// reports the mouse to the program meanwhile, unless --no-mouse was given. A program ended by a
// signal (any whose default action ends a process, a crash included) ends the process by that same
// signal once the terminal is restored, so the shell sees the usual status.
// In the web build (the web preset) it runs the program in its web page
// instead (lib/web/), where there is no command line to answer.
int runInTerminal(int argc, char** argv, const ProgramInfo& info, int (*program)());

// The program's own arguments: those after the library's own (--no-mouse,
// --help, --version), which come first; "--" ends the library's and is not
// passed on, so that a program's argument may start with "--".
using ProgramArguments = std::vector<std::string>;

// The same for a classic program that takes arguments of its own: anything
// after the library's is handed to it, in order, and --help and --version
// are answered only as the first argument. The usage line names them as
// [ARGUMENT...].
int runInTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(const ProgramArguments& arguments)>& program);

// A program of the modern layer: it gets the whole terminal window as its
// Display (the window's size, resizes as ResizeEvents, the alternate
// screen, which gives the shell's screen back however the program ends) and
// its own arguments. Below `minimum` the size notice shows. Otherwise as
// above. In the web build the display is the page's terminal, which takes
// the window's size (never less than `minimum`: the page scrolls instead),
// and the program gets no arguments.
inline int runInTerminal(
    int argc, char** argv, const ProgramInfo& info,
    const std::function<int(screen::Display& display, const ProgramArguments& arguments)>& program,
    screen::Size minimum = {1, 1});

// What a program does with its own arguments before the terminal is taken:
// checks them, reads its files. It says why it cannot go on (on standard
// error) and returns the status to end with, or returns none to go on.
using ProgramPreparation = std::function<std::optional<int>(const ProgramArguments& arguments)>;

// A program of the modern layer in two steps: `prepare` runs first, after
// --help and --version are answered and before anything is written to the
// terminal or its modes changed; a status from it ends the process with
// that status, the terminal untouched (not even checked to be one). Then, as
// above, `program` runs on the whole window. A std::exception thrown from
// `prepare` ends it with one line on standard error and status 1. In the
// web build `prepare` gets no arguments and a status from it ends the page's
// program.
//
//   std::optional<Book> book;
//   return tui::runInTerminal(argc, argv, info,
//       [&](const tui::ProgramArguments& arguments) -> std::optional<int> {
//           book = readBook(arguments);   // says why and gives none when it cannot
//           return book ? std::nullopt : std::optional<int>(2);
//       },
//       [&](tui::screen::Display& display, const tui::ProgramArguments&) {
//           return runBook(display, *book);
//       });
int runInTerminal(
    int argc, char** argv, const ProgramInfo& info, const ProgramPreparation& prepare,
    const std::function<int(screen::Display& display, const ProgramArguments& arguments)>& program,
    screen::Size minimum = {1, 1});

// The whole window with nothing to prepare, on either backend.
inline int runInTerminal(
    int argc, char** argv, const ProgramInfo& info,
    const std::function<int(screen::Display& display, const ProgramArguments& arguments)>& program,
    screen::Size minimum) {
    return runInTerminal(
        argc, argv, info, [](const ProgramArguments&) { return std::optional<int>(); }, program,
        minimum);
}

}  // namespace tui
