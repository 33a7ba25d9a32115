#include "signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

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

void makeNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

SignalPipe::SignalPipe(std::vector<int> signals) {
    if (wakeFd >= 0) throw std::logic_error("only one SignalPipe may exist at a time");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    makeNonBlocking(readEnd_);
    makeNonBlocking(writeEnd_);
    for (int signal = 0; signal < SIGNAL_LIMIT; ++signal)
        pendingSignals[signal] = 0;
    wakeFd = writeEnd_;
    for (const int signal : signals)
        catchSignal(signal);
}

SignalPipe::~SignalPipe() {
    for (const Caught& caught : caught_)
        sigaction(caught.signal, &caught.previous, nullptr);
    wakeFd = -1;
    close(readEnd_);
    close(writeEnd_);
}

void SignalPipe::catchSignal(int signal) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking write is interrupted and retried by its own loop,
    // and a poll returns at once to look at the pipe.
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
    caught_.push_back({signal, previous});
}

std::vector<int> SignalPipe::take() {
    char bytes[64];
    while (read(readEnd_, bytes, sizeof bytes) > 0) {
    }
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

void SignalPipe::raiseWithDefaultAction(int signal) {
    struct sigaction ours {};
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, &ours);
    std::raise(signal);
    sigaction(signal, &ours, nullptr);
}

}  // namespace tui::terminal
