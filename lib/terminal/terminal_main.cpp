/*
 * Runs a program on the real terminal and turns each way it can end into an exit status or a death
 * by signal. The runInTerminal overloads share one path: arguments that only ask something are
 * answered without a console, both standard streams must be terminals, then runOnTerminal builds
 * the console and calls the program. The locale is set before that, because the choice of glyphs
 * can depend on it. The overloads differ in whether the program takes arguments of its own, and
 * the last one runs a preparation first and hands the program a Display instead of opening a
 * ConsoleSession.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <tui/console.h>
#include <tui/terminal/terminal_main.h>

#include "terminal_console.h"

namespace tui {

namespace {

using terminal::environmentOfThisProcess;
using terminal::MouseReporting;
using terminal::mouseReportingFor;
using terminal::ProgramInterrupted;
using terminal::TerminalClosed;
using terminal::TerminalConsole;

// A refused argument ends with 2 and a failure noticed here with 1; the program's own result is
// passed on unchanged and may be either.
constexpr int STATUS_BAD_ARGUMENT = 2;
constexpr int STATUS_FAILED = 1;

// Follows the link that /proc keeps for an open descriptor, which gives a name such as /dev/null.
// Without /proc readlink returns -1 and the general words are used.
std::string deviceName(int fd) {
    char path[256] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the string is built from the length it returns; a
    // name beyond 255 bytes is cut.
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "a device";
}

// What a descriptor that is not a terminal is instead, in a few words.
std::string describe(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return "closed";
    if (S_ISFIFO(status.st_mode)) return "a pipe";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISREG(status.st_mode)) return "a file";
    if (S_ISDIR(status.st_mode)) return "a directory";
    if (S_ISCHR(status.st_mode)) return deviceName(fd);
    return "not a terminal";
}

// Why the program cannot run here, or nothing when it can.
std::optional<std::string> terminalProblem() {
    struct Stream {
        int fd;
        const char* name;
    };
    for (const Stream stream :
         {Stream{STDIN_FILENO, "standard input"}, Stream{STDOUT_FILENO, "standard output"}}) {
        // Input is tested first, so with both streams redirected only standard input is named, as
        // in "standard input is not a terminal (it is a pipe)".
        if (isatty(stream.fd) == 0) {
            return std::string(stream.name) + " is not a terminal (it is " + describe(stream.fd) +
                   ")";
        }
    }
    return std::nullopt;
}

void printUsage(const ProgramInfo& info) {
    const std::size_t length = std::strlen(info.usage);
    std::printf("Usage: %s [--no-mouse | --help | --version]\n", info.name);
    std::fputs(info.usage, stdout);
    // The usage text may come with or without its last newline. The length is tested first, since
    // for an empty text length - 1 would wrap round to a huge index.
    if (length == 0 || info.usage[length - 1] != '\n') std::fputc('\n', stdout);
}

// An answer that did not reach standard output (a full disk, a closed
// descriptor) is a failure, said in one line as GNU programs do.
int finishAnswer(const ProgramInfo& info) {
    // Cleared so that the message cannot quote an error left by some earlier call. If the write
    // failed before this flush, only ferror tells, errno stays 0 and the line goes out without a
    // reason.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::ferror(stdout) == 0) return 0;
    if (error != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", info.name, std::strerror(error));
    } else {
        std::fprintf(stderr, "%s: write error\n", info.name);
    }
    return STATUS_FAILED;
}

// Needs at least one argument, and is not called for --no-mouse alone, which runs the program.
int answerArguments(int argc, char** argv, const ProgramInfo& info) {
    const std::string first = argv[1];
    if (argc == 2 && first == "--help") {
        printUsage(info);
        return finishAnswer(info);
    }
    if (argc == 2 && first == "--version") {
        std::printf("%s %s\n", info.name, info.version);
        return finishAnswer(info);
    }
    const bool firstKnown = first == "--help" || first == "--version" || first == "--no-mouse";
    // A known first argument gets this far only when another follows it, so argv[2] exists and is
    // the one to name: "--help x" and "x --help" both complain about x.
    const char* unexpected = firstKnown ? argv[2] : argv[1];
    std::fprintf(stderr,
                 "%s: unexpected argument \"%s\" (it takes --no-mouse, --help or --version only)\n",
                 info.name, unexpected);
    return STATUS_BAD_ARGUMENT;
}

// Ends the process by the signal itself, so that the parent sees a death by signal in the wait
// status and not an ordinary exit; a shell running a script can then stop on Ctrl-C.
[[noreturn]] void endBySignal(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigset_t justThis;
    sigemptyset(&justThis);
    sigaddset(&justThis, signal);
    // The default action goes in before the signal is unblocked: one already pending is delivered
    // at the unblocking and must not reach an earlier handler.
    if (sigaction(signal, &byDefault, nullptr) == 0 &&
        sigprocmask(SIG_UNBLOCK, &justThis, nullptr) == 0) {
        std::raise(signal);
    }
    // Only reached if the signal could not end the process: the shell's
    // convention instead.
    std::_Exit(128 + signal);
}

// Runs the program with the console, ending it as every way out wants.
template <typename Program>
int runOnTerminal(const ProgramInfo& info, MouseReporting mouse,
                  std::optional<terminal::WholeWindow> whole, const Program& program) {
    // The console lives inside the try block, so its destructor has restored the terminal before a
    // handler below prints a message or raises the signal. ProgramInterrupted and TerminalClosed
    // derive from std::exception and have to be caught ahead of it.
    try {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO, mouse, whole);
        return program(console);
    } catch (const ProgramInterrupted& interrupted) {
        endBySignal(interrupted.signal());
    } catch (const TerminalClosed&) {
        // Ends without a message, as the terminal that would normally show it has gone.
        return STATUS_FAILED;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", info.name, error.what());
        return STATUS_FAILED;
    }
}

// The arguments of a program that takes its own: the library's first, then
// the program's.
struct SplitArguments {
    bool noMouse = false;
    // --help or --version, to be answered; none to run the program.
    std::optional<std::string> question;
    // What is left after the library's arguments, in order and without the program's name.
    ProgramArguments own;
};

// The library's arguments count only at the front, and --help or --version only as the very first.
// "--no-mouse a --help" sets noMouse and leaves "a" and "--help" to the program.
SplitArguments splitArguments(int argc, char** argv) {
    SplitArguments split;
    int at = 1;
    if (at < argc &&
        (std::strcmp(argv[at], "--help") == 0 || std::strcmp(argv[at], "--version") == 0)) {
        split.question = argv[at++];
    }
    // Skipped once there is a question, so in "--help --no-mouse" the second argument stays in own
    // and answerQuestion refuses it.
    for (; at < argc && !split.question; ++at) {
        if (std::strcmp(argv[at], "--no-mouse") != 0) break;
        split.noMouse = true;
    }
    // Only one "--" is dropped, which lets a program receive "--help" itself through "-- --help";
    // a second "--" belongs to the program.
    if (at < argc && std::strcmp(argv[at], "--") == 0) ++at;
    split.own.assign(argv + at, argv + argc);
    return split;
}

// Call it only when split.question is set, as it is dereferenced unchecked. Leftover arguments are
// refused before anything reaches standard output.
int answerQuestion(const SplitArguments& split, const ProgramInfo& info) {
    if (!split.own.empty()) {
        std::fprintf(stderr, "%s: unexpected argument \"%s\" after %s\n", info.name,
                     split.own.front().c_str(), split.question->c_str());
        return STATUS_BAD_ARGUMENT;
    }
    if (*split.question == "--version") {
        std::printf("%s %s\n", info.name, info.version);
        return finishAnswer(info);
    }
    const std::size_t length = std::strlen(info.usage);
    std::printf("Usage: %s [--no-mouse | --help | --version] [ARGUMENT...]\n", info.name);
    std::fputs(info.usage, stdout);
    if (length == 0 || info.usage[length - 1] != '\n') std::fputc('\n', stdout);
    return finishAnswer(info);
}

// Whether the program can run here; says why not, in one line, when not.
bool terminalReady(const ProgramInfo& info, const char* wanted) {
    const std::optional<std::string> problem = terminalProblem();
    if (!problem) return true;
    std::fprintf(stderr, "%s: %s; run it in %s\n", info.name, problem->c_str(), wanted);
    return false;
}

// The status the program's preparation ends it with, if it does.
std::optional<int> prepared(const ProgramInfo& info, const ProgramPreparation& prepare,
                            const ProgramArguments& arguments) {
    // An empty result means carry on. An exception becomes one line on standard error and a
    // status, and since no console exists yet the line appears on an ordinary screen.
    try {
        return prepare(arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", info.name, error.what());
        return STATUS_FAILED;
    }
}

}  // namespace

// With no arguments to pass on, everything but a single --no-mouse goes to answerArguments, so
// even "--no-mouse --no-mouse" is refused here, while the other overloads accept the repetition.
int runInTerminal(int argc, char** argv, const ProgramInfo& info, int (*program)()) {
    // The one argument that runs the program: the mouse is left to the
    // terminal (for selecting text, say) and the program answers keys only.
    const bool noMouse = argc == 2 && std::strcmp(argv[1], "--no-mouse") == 0;
    if (argc > 1 && !noMouse) return answerArguments(argc, argv, info);
    const std::string wanted =
        "an " + std::to_string(SCREEN_COLUMNS) + "x" + std::to_string(SCREEN_ROWS) + " terminal";
    if (!terminalReady(info, wanted.c_str())) return STATUS_FAILED;
    // Text that goes to the system (file names) takes the user's character set.
    std::setlocale(LC_CTYPE, "");
    return runOnTerminal(info, mouseReportingFor(noMouse, environmentOfThisProcess()), std::nullopt,
                         [program](TerminalConsole& console) {
                             // Declared inside the call, the session ends before the console it
                             // refers to is destroyed, also when program() throws.
                             ConsoleSession session(console);
                             return program();
                         });
}

int runInTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(const ProgramArguments& arguments)>& program) {
    const SplitArguments split = splitArguments(argc, argv);
    if (split.question) return answerQuestion(split, info);
    const std::string wanted =
        "an " + std::to_string(SCREEN_COLUMNS) + "x" + std::to_string(SCREEN_ROWS) + " terminal";
    if (!terminalReady(info, wanted.c_str())) return STATUS_FAILED;
    std::setlocale(LC_CTYPE, "");
    // The lambda may capture split by reference because runOnTerminal calls it before returning.
    return runOnTerminal(info, mouseReportingFor(split.noMouse, environmentOfThisProcess()),
                         std::nullopt, [&](TerminalConsole& console) {
                             ConsoleSession session(console);
                             return program(split.own);
                         });
}

int runInTerminal(
    int argc, char** argv, const ProgramInfo& info, const ProgramPreparation& prepare,
    const std::function<int(screen::Display& display, const ProgramArguments& arguments)>& program,
    screen::Size minimum) {
    const SplitArguments split = splitArguments(argc, argv);
    if (split.question) return answerQuestion(split, info);
    std::setlocale(LC_CTYPE, "");
    // Preparation comes before the terminal check, so a program that settles its work here and
    // returns a status also runs with its streams redirected. It already sees the user's locale.
    if (const std::optional<int> status = prepared(info, prepare, split.own)) return *status;
    if (!terminalReady(info, "a terminal")) return STATUS_FAILED;
    return runOnTerminal(info, mouseReportingFor(split.noMouse, environmentOfThisProcess()),
                         terminal::WholeWindow{minimum},
                         [&](TerminalConsole& console) { return program(console, split.own); });
}

}  // namespace tui
