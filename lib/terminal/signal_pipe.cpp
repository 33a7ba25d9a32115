/*
 * Turns signals into a readable descriptor plus one flag per signal number. The handler sets the
 * flag and writes a byte to a non-blocking pipe: the byte only wakes the reader, the flag says
 * which signal came. take() collects and clears the flags, so a signal that arrives several times
 * between two calls is reported once. The flags and the write end are globals, since a handler
 * receives no object.
 */
#include "signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "failure_report.h"

namespace tui::terminal {

namespace {

// Only one pipe can exist at a time: the handler reaches it through these.
constexpr int SIGNAL_LIMIT = 65;
volatile std::sig_atomic_t pendingSignals[SIGNAL_LIMIT] = {};
volatile std::sig_atomic_t wakeFd = -1;

void noteSignal(int signal) {
    const int savedErrno = errno;
    if (signal > 0 && signal < SIGNAL_LIMIT) pendingSignals[signal] = 1;
    const char byte = 0;
    // A full pipe already wakes the reader, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = wakeFd >= 0 ? write(wakeFd, &byte, 1) : 0;
    errno = savedErrno;
}

[[noreturn]] void throwFailure(const char* what, int signal) {
    throw std::system_error(errno, std::generic_category(),
                            std::string(what) + " signal " + std::to_string(signal));
}

}  // namespace

SignalPipe::SignalPipe(std::vector<int> signals) {
    if (wakeFd >= 0) throw std::logic_error("only one SignalPipe may exist at a time");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    // Flags left from an earlier pipe must go before the first handler is installed, or take()
    // would report old signals.
    for (int signal = 0; signal < SIGNAL_LIMIT; ++signal)
        pendingSignals[signal] = 0;
    wakeFd = writeEnd_;
    try {
        for (const int signal : signals)
            catchSignal(signal);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the signals caught so far and
        // both pipe ends are given back here.
        release();
        throw;
    }
}

SignalPipe::~SignalPipe() {
    release();
}

void SignalPipe::release() {
    // Handlers go back before the pipe closes, so that noteSignal() does not write to a descriptor
    // number already closed or reused.
    for (const Caught& caught : caught_) {
        if (sigaction(caught.signal, &caught.previous, nullptr) != 0) {
            reportFailure("putting a signal's handling back");
        }
    }
    caught_.clear();
    wakeFd = -1;
    if (readEnd_ >= 0) close(readEnd_);
    if (writeEnd_ >= 0) close(writeEnd_);
    readEnd_ = writeEnd_ = -1;
}

void SignalPipe::catchSignal(int signal) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0)
        throwFailure("looking at the handling of", signal);
    // An ignored signal stays ignored and never enters caught_, so take() does not report it.
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call is interrupted and its loop looks at the
    // pipe, so that no signal waits for a terminal that does not read.
    action.sa_flags = 0;
    if (sigaction(signal, &action, nullptr) != 0) throwFailure("catching", signal);
    caught_.push_back({signal, previous});
}

void SignalPipe::clearWake() {
    char bytes[64];
    while (read(readEnd_, bytes, sizeof bytes) > 0) {
    }
}

std::vector<int> SignalPipe::take() {
    // Emptying the pipe comes first: a signal landing after it leaves a byte that wakes the next
    // wait. In the other order its byte could be swallowed with its flag still unseen.
    clearWake();
    std::vector<int> arrived;
    for (const Caught& caught : caught_) {
        if (pendingSignals[caught.signal] != 0) {
            pendingSignals[caught.signal] = 0;
            arrived.push_back(caught.signal);
        }
    }
    std::sort(arrived.begin(), arrived.end());
    return arrived;
}

bool SignalPipe::pending(const std::vector<int>& signals) const {
    return std::any_of(signals.begin(), signals.end(), [](int signal) {
        return signal > 0 && signal < SIGNAL_LIMIT && pendingSignals[signal] != 0;
    });
}

bool SignalPipe::anyPending() const {
    return std::any_of(caught_.begin(), caught_.end(),
                       [](const Caught& caught) { return pendingSignals[caught.signal] != 0; });
}

void SignalPipe::discard(int signal) {
    // The signal's byte may remain in the pipe, so a reader can wake and find that take() returns
    // nothing.
    if (signal > 0 && signal < SIGNAL_LIMIT) pendingSignals[signal] = 0;
}

void SignalPipe::raiseWithDefaultAction(int signal) {
    struct sigaction ours {};
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    if (sigaction(signal, &byDefault, &ours) != 0)
        throwFailure("resetting the handling of", signal);
    // A signal that stops the process lets raise() return once it is continued, and the handling
    // is then put back; one that ends the process goes no further.
    std::raise(signal);
    if (sigaction(signal, &ours, nullptr) != 0) throwFailure("catching", signal);
}

}  // namespace tui::terminal
