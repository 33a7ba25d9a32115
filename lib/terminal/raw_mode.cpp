#include "raw_mode.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "failure_report.h"

namespace tui::terminal {

namespace {

// Waiting for the output to drain is interrupted by a signal, which may be
// one that ends the program: the change is then made at once instead of
// waiting again. From the background it is refused with EINTR every time
// (the terminal raises SIGTTOU), so it is not tried again after that.
// Typed-ahead keys are kept either way.
bool apply(int fd, const termios& settings, RawModeGuard::Timing timing) {
    if (timing == RawModeGuard::Timing::AfterOutput) {
        if (tcsetattr(fd, TCSADRAIN, &settings) == 0) return true;
        if (errno != EINTR) return false;
    }
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

SignalKeys signalKeysFor(int fd) {
    // Only for the controlling terminal does the terminal tell its session.
    return tcgetsid(fd) >= 0 ? SignalKeys::ByTheTerminal : SignalKeys::ByTheProgram;
}

RawModeGuard::RawModeGuard(int fd, SignalKeys signalKeys) : fd_(fd), signalKeys_(signalKeys) {
    if (tcgetattr(fd_, &saved_) != 0) {
        throw std::system_error(errno, std::generic_category(), "reading the terminal settings");
    }
    if (!enter()) {
        throw std::system_error(errno, std::generic_category(),
                                "setting the terminal to raw input");
    }
}

// Without waiting: whatever kept the settings from coming back before may be
// a terminal that no longer reads. A hung-up terminal has nothing to give back.
RawModeGuard::~RawModeGuard() {
    if (raw_ && !restore(Timing::Now) && errno != EIO) {
        reportFailure("putting the terminal settings back");
    }
}

termios RawModeGuard::rawFrom(termios settings, SignalKeys signalKeys) {
    // Bytes as typed: no CR to LF, no flow control, no stripping or parity.
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    // No echo and no line editing; ISIG stays where the terminal raises the
    // signals, IEXTEN goes so Ctrl-V and Ctrl-O reach the program.
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    if (signalKeys == SignalKeys::ByTheTerminal) {
        settings.c_lflag |= ISIG;
    } else {
        settings.c_lflag &= ~ISIG;
    }
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    // A read returns as soon as one byte is there; waiting is done by poll.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

bool RawModeGuard::enter() {
    const bool entered = apply(fd_, rawFrom(saved_, signalKeys_), Timing::AfterOutput);
    raw_ = raw_ || entered;
    return entered;
}

bool RawModeGuard::restore(Timing timing) {
    const bool restored = apply(fd_, saved_, timing);
    raw_ = raw_ && !restored;
    return restored;
}

}  // namespace tui::terminal
