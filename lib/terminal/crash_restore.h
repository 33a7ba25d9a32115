// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) leaves
// no time for ordinary code: its handler may make only async-signal-safe
// calls. So what gives the terminal back is prepared beforehand: the bytes
// that restore the screen side and the settings found at start. The handler
// sends the bytes on a descriptor that never blocks (in place of the output a
// terminal that stopped reading has not taken, waiting a bounded time for
// room), puts the settings back and drops unread input, then lets the signal take the course it
// would have taken (the previous handling: by default the process ends with a core dump). A fault
// runs its instruction again under that handling, so a sanitizer's or debugger's report still shows
// where it happened.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace tui::terminal {

// One at a time in a process, like the console it serves.
class CrashRestore {
  public:
    // Catches the crash signals; throws std::system_error when one cannot be.
    CrashRestore(int outputFd, int settingsFd, const termios& settings);
    // Puts their previous handling back.
    ~CrashRestore();
    CrashRestore(const CrashRestore&) = delete;
    CrashRestore& operator=(const CrashRestore&) = delete;

    // The bytes a crash sends from now on (at most BYTES_LIMIT).
    void prepare(std::string_view bytes);

    static constexpr std::size_t BYTES_LIMIT = 256;
};

}  // namespace tui::terminal
