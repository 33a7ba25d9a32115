#include "crash_restore.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "failure_report.h"

namespace tui::terminal {

namespace {

constexpr std::array<int, 7> CRASH_SIGNALS = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                              SIGABRT, SIGTRAP, SIGSYS};

// Two buffers, so that the handler always finds a whole one: prepare() fills
// the one not in use and then switches.
struct PreparedBytes {
    char bytes[CrashRestore::BYTES_LIMIT];
    std::size_t length;
};
PreparedBytes prepared[2] = {};
volatile std::sig_atomic_t current = 0;
// Set while a console is there to restore; the first crash takes it.
volatile std::sig_atomic_t armed = 0;
int outputDescriptor = -1;
int settingsDescriptor = -1;
termios foundSettings{};
struct sigaction previousHandling[NSIG] = {};

// Room for the handler when the crash is a stack overflow, if nobody (a
// sanitizer) gave the thread one already.
alignas(16) char alternateStack[64 * 1024];
bool ownStack = false;

// How long a crash waits for a terminal to take the restoring bytes, as the
// orderly ending gives a terminal that does not read.
constexpr long ROOM_WAIT_MS = 200;

long millisecondsOf(const timespec& time) {
    return time.tv_sec * 1000 + time.tv_nsec / 1000000;
}

long nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return millisecondsOf(now);
}

// All of the bytes, or false once the terminal has had no room for them
// until the deadline (or at once, for a deadline of 0).
bool sendBy(const char* bytes, std::size_t length, long deadlineMs) {
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t count = write(outputDescriptor, bytes + sent, length - sent);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count == 0 || errno != EAGAIN) return false;
        const long left = deadlineMs - nowMs();
        pollfd room{outputDescriptor, POLLOUT, 0};
        if (left <= 0 || poll(&room, 1, static_cast<int>(left)) <= 0) return false;
    }
    return true;
}

// CAN first: the crash may have cut an update inside a sequence. A terminal
// that takes neither at once has stopped reading, or reads too slowly for a
// crash to wait: what it has not read of the program's output is dropped, and
// the restoring bytes go in its place, within a bounded wait.
void sendPrepared() {
    const PreparedBytes& bytes = prepared[current];
    constexpr char CANCEL = 0x18;
    if (sendBy(&CANCEL, 1, 0) && sendBy(bytes.bytes, bytes.length, 0)) return;
    tcflush(outputDescriptor, TCOFLUSH);
    const long deadline = nowMs() + ROOM_WAIT_MS;
    if (sendBy(&CANCEL, 1, deadline)) sendBy(bytes.bytes, bytes.length, deadline);
}

// Faults the kernel raised for an instruction come back when it runs again;
// everything else (a signal sent, abort, a trap that is past its
// instruction) is raised again.
bool comesBackByItself(int signal, const siginfo_t* info) {
    const bool fault =
        signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    return fault && info != nullptr && info->si_code > 0;
}

// What fails in here cannot be reported or mended: the process is going, and
// each step is tried whatever the one before did.
void restoreThenGoOn(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (armed != 0) {
        armed = 0;
        sendPrepared();
        tcsetattr(settingsDescriptor, TCSANOW, &foundSettings);
        tcflush(settingsDescriptor, TCIFLUSH);
    }
    sigaction(signal, &previousHandling[signal], nullptr);
    if (!comesBackByItself(signal, info)) raise(signal);
    errno = savedErrno;
}

void giveHandlersAStack() {
    stack_t existing{};
    if (sigaltstack(nullptr, &existing) != 0 || (existing.ss_flags & SS_DISABLE) == 0) return;
    stack_t ours{};
    ours.ss_sp = alternateStack;
    ours.ss_size = sizeof alternateStack;
    ownStack = sigaltstack(&ours, nullptr) == 0;
}

void takeBackStack() {
    if (!ownStack) return;
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    if (sigaltstack(&none, nullptr) != 0) reportFailure("removing the crash handlers' stack");
    ownStack = false;
}

// A signal ignored from the start stays ignored.
bool catchCrash(int signal, const struct sigaction& action) {
    if (sigaction(signal, &action, &previousHandling[signal]) != 0) return false;
    if (previousHandling[signal].sa_handler != SIG_IGN) return true;
    return sigaction(signal, &previousHandling[signal], nullptr) == 0;
}

}  // namespace

CrashRestore::CrashRestore(int outputFd, int settingsFd, const termios& settings) {
    if (outputDescriptor >= 0) throw std::logic_error("only one CrashRestore may exist at a time");
    outputDescriptor = outputFd;
    settingsDescriptor = settingsFd;
    foundSettings = settings;
    prepared[0].length = prepared[1].length = 0;
    giveHandlersAStack();
    struct sigaction action {};
    action.sa_sigaction = restoreThenGoOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) {
        if (!catchCrash(CRASH_SIGNALS[i], action)) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j)
                sigaction(CRASH_SIGNALS[j], &previousHandling[CRASH_SIGNALS[j]], nullptr);
            takeBackStack();
            outputDescriptor = -1;
            throw std::system_error(error, std::generic_category(),
                                    "catching signal " + std::to_string(CRASH_SIGNALS[i]));
        }
    }
    armed = 1;
}

CrashRestore::~CrashRestore() {
    armed = 0;
    for (const int signal : CRASH_SIGNALS) {
        if (sigaction(signal, &previousHandling[signal], nullptr) != 0) {
            reportFailure("putting a crash signal's handling back");
        }
    }
    takeBackStack();
    outputDescriptor = -1;
}

void CrashRestore::prepare(std::string_view bytes) {
    if (bytes.size() > BYTES_LIMIT) throw std::length_error("too many bytes to restore a terminal");
    const int next = 1 - current;
    std::memcpy(prepared[next].bytes, bytes.data(), bytes.size());
    prepared[next].length = bytes.size();
    // The handler must see the whole buffer filled before it sees the switch.
    std::atomic_signal_fence(std::memory_order_release);
    current = next;
}

}  // namespace tui::terminal
