// The terminal's line discipline while a program runs: keys arrive one byte at
// a time and are not echoed, but Ctrl-C, Ctrl-\ and Ctrl-Z still raise their
// signals, so the user can always end or stop a program the usual way.
#pragma once

#include <termios.h>

namespace tui::terminal {

class RawModeGuard {
  public:
    // Saves the terminal's settings and switches it to raw input.
    explicit RawModeGuard(int fd);
    // Puts the saved settings back.
    ~RawModeGuard();
    RawModeGuard(const RawModeGuard&) = delete;
    RawModeGuard& operator=(const RawModeGuard&) = delete;

    // Raw input again, after the settings were put back for a stop (Ctrl-Z) or
    // changed behind the program's back (a shell resuming it).
    void enter();
    // The saved settings, as before the program started; safe to repeat.
    void restore();
    // The raw form of some settings: what enter() applies.
    static termios rawFrom(termios settings);

  private:
    int fd_;
    termios saved_{};
};

}  // namespace tui::terminal
