#include "raw_mode.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tui::terminal {

namespace {

// Every change waits for pending output to reach the terminal, so that an
// update is never drawn under the wrong settings; typed-ahead keys are kept.
void apply(int fd, const termios& settings) {
    while (tcsetattr(fd, TCSADRAIN, &settings) != 0 && errno == EINTR) {
    }
}

}  // namespace

RawModeGuard::RawModeGuard(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) {
        throw std::system_error(errno, std::generic_category(), "reading the terminal settings");
    }
    enter();
}

RawModeGuard::~RawModeGuard() {
    restore();
}

termios RawModeGuard::rawFrom(termios settings) {
    // Bytes as typed: no CR to LF, no flow control, no stripping or parity.
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    // No echo and no line editing; ISIG stays, IEXTEN goes so Ctrl-V and
    // Ctrl-O reach the program.
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    settings.c_lflag |= ISIG;
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    // A read returns as soon as one byte is there; waiting is done by poll.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

void RawModeGuard::enter() {
    apply(fd_, rawFrom(saved_));
}

void RawModeGuard::restore() {
    apply(fd_, saved_);
}

}  // namespace tui::terminal
