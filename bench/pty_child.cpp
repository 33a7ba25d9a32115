/*
 * Runs a program on a new pseudo-terminal and plays the terminal on the master side. The
 * constructor forks and the child turns into the program, while the parent gathers what it writes
 * in output_, which waitForOutput searches. A positive pid_ means that the program is still to be
 * collected; end and awaitExit do that and then clear it.
 */
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr unsigned short COLUMNS = 80;
constexpr unsigned short ROWS = 25;

// Only async-signal-safe calls: this runs between fork and exec.
[[noreturn]] void becomeProgram(const char* slavePath, const char* program, bool trueColour,
                                bool utf8Locale) {
    // Must come before the open: only a session leader without a controlling terminal can gain one
    // by opening it.
    setsid();
    const int slave = open(slavePath, O_RDWR);  // the new session's controlling terminal
    if (slave < 0) _exit(127);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    // A descriptor of 0 to 2 is itself one of the standard streams and has to stay open.
    if (slave > 2) close(slave);
    char term[] = "TERM=xterm-256color";
    char colorterm[] = "COLORTERM=truecolor";
    char path[] = "PATH=/usr/bin:/bin";
    char locale[] = "LC_ALL=C.UTF-8";
    char* environment[] = {term, path, utf8Locale ? locale : nullptr, nullptr, nullptr};
    // Fills the first free slot, 3 after a locale and 2 without one, so the list has no gap and
    // still ends in null.
    if (trueColour) environment[utf8Locale ? 3 : 2] = colorterm;
    char* arguments[] = {const_cast<char*>(program), nullptr};
    execve(program, arguments, environment);
    _exit(127);
}

}  // namespace

PtyChild::PtyChild(const char* program, bool trueColour, bool utf8Locale) {
    // Close-on-exec keeps the program from holding the master of its own terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    winsize size{};
    size.ws_col = COLUMNS;
    size.ws_row = ROWS;
    ioctl(master_, TIOCSWINSZ, &size);
    // Fetched and copied before the fork, because the child may not allocate.
    const std::string slavePath = ptsname(master_);
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) becomeProgram(slavePath.c_str(), program, trueColour, utf8Locale);
}

PtyChild::~PtyChild() {
    // Comes before the close, since waiting for the exit still reads from the master.
    end(SIGKILL);
    close(master_);
}

bool PtyChild::readAvailable(int timeoutMs) {
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) <= 0) return false;
    char chunk[4096];
    const ssize_t count = read(master_, chunk, sizeof chunk);
    if (count <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(count));
    return true;
}

std::optional<PtyChild::Clock::time_point> PtyChild::waitForOutput(
    std::string_view text, std::chrono::milliseconds timeout) {
    const Clock::time_point giveUp = Clock::now() + timeout;
    // Searches all output so far, so a text split over two reads is found, and one already
    // received returns at once.
    while (output_.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        readAvailable(static_cast<int>(left.count()));
    }
    return Clock::now();
}

void PtyChild::drain(std::chrono::milliseconds duration) {
    const Clock::time_point until = Clock::now() + duration;
    for (auto left = duration; left.count() > 0;
         left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now())) {
        readAvailable(static_cast<int>(left.count()));
    }
}

void PtyChild::type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("typing into the pseudo-terminal failed");
    }
}

long PtyChild::peakResidentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string field;
    while (status >> field) {
        // The words are split at blanks: from "VmHWM: 5120 kB" the next read takes 5120.
        if (field == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

std::optional<rusage> PtyChild::end(int signal) {
    // Also guards the kill: a pid of -1 would signal every process we may signal.
    if (pid_ <= 0) return std::nullopt;
    kill(pid_, signal);
    return awaitExit(std::chrono::seconds(2));
}

std::optional<rusage> PtyChild::awaitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const Clock::time_point giveUp = Clock::now() + timeout;
    rusage usage{};
    int status = 0;
    while (wait4(pid_, &status, WNOHANG, &usage) == 0) {
        // pid_ stays set on a timeout, so a later call can try again.
        if (Clock::now() >= giveUp) return std::nullopt;
        // The program may be blocked writing to us.
        readAvailable(1);
    }
    // The system may reuse a collected pid, so it must not be signalled again.
    pid_ = -1;
    return usage;
}

}  // namespace bench
