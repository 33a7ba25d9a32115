// The terminal's line discipline while a program runs: keys arrive one byte at
// a time and are not echoed, but Ctrl-C, Ctrl-\ and Ctrl-Z still raise their
// signals, so the user can always end or stop a program the usual way.
#pragma once

#include <termios.h>

namespace tui::terminal {

class RawModeGuard {
  public:
    // Saves the terminal's settings and switches it to raw input; throws
    // std::system_error when either cannot be done.
    explicit RawModeGuard(int fd);
    // Puts the saved settings back, if raw input is still on.
    ~RawModeGuard();
    RawModeGuard(const RawModeGuard&) = delete;
    RawModeGuard& operator=(const RawModeGuard&) = delete;

    // How a change waits for the output already sent.
    enum class Timing {
        // Until it has reached the terminal, so that it is drawn under the
        // settings it was sent under.
        AfterOutput,
        // Not at all: for a terminal that has stopped reading.
        Now,
    };

    // Raw input again, after the settings were put back for a stop (Ctrl-Z) or
    // changed behind the program's back (a shell resuming it). False, with
    // errno set, when the terminal refused.
    bool enter();
    // The saved settings, as before the program started; safe to repeat.
    // False, with errno set, when the terminal refused.
    bool restore(Timing timing = Timing::AfterOutput);
    // The settings as they were found.
    const termios& saved() const { return saved_; }
    // The raw form of some settings: what enter() applies.
    static termios rawFrom(termios settings);

  private:
    int fd_;
    termios saved_{};
    bool raw_ = false;
};

}  // namespace tui::terminal
