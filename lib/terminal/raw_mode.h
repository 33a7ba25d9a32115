// The terminal's line discipline while a program runs: keys arrive one byte at
// a time and are not echoed, but Ctrl-C, Ctrl-\ and Ctrl-Z still raise their
// signals, so the user can always end or stop a program the usual way. A
// terminal raises them only for the session it is the controlling terminal
// of; for any other process it swallows the keys, so there they come through
// as bytes for the program to act on.
#pragma once

#include <termios.h>

namespace tui::terminal {

// Who acts on the keys that raise signals (Ctrl-C, Ctrl-\, Ctrl-Z).
enum class SignalKeys {
    ByTheTerminal,
    // Read as bytes: the terminal would raise their signals for nobody.
    ByTheProgram,
};

// ByTheTerminal where the terminal is this process's controlling terminal.
SignalKeys signalKeysFor(int fd);

class RawModeGuard {
  public:
    // Saves the terminal's settings and switches it to raw input; throws
    // std::system_error when either cannot be done.
    explicit RawModeGuard(int fd, SignalKeys signalKeys = SignalKeys::ByTheTerminal);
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
    SignalKeys signalKeys() const { return signalKeys_; }
    // The raw form of some settings: what enter() applies.
    static termios rawFrom(termios settings, SignalKeys signalKeys = SignalKeys::ByTheTerminal);

  private:
    int fd_;
    SignalKeys signalKeys_;
    termios saved_{};
    bool raw_ = false;
};

}  // namespace tui::terminal
