// A program started on a pseudo-terminal of its own, 80 x 25, with the
// benchmark playing the terminal on the master side: for timing a real
// binary's start-up and reading its peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

class PtyChild {
  public:
    using Clock = std::chrono::steady_clock;

    // Forks and executes the program with a small fixed environment: TERM
    // xterm-256color, COLORTERM=truecolor when trueColour is set, and
    // LC_ALL=C.UTF-8 when utf8Locale is.
    PtyChild(const char* program, bool trueColour, bool utf8Locale = false);
    // Kills the program if it still runs.
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // When fork was called.
    Clock::time_point started() const { return started_; }

    // Reads output until it holds the text; returns when the text arrived,
    // or nothing when it did not come within the timeout.
    std::optional<Clock::time_point> waitForOutput(std::string_view text,
                                                   std::chrono::milliseconds timeout);
    // Keeps reading output for that long, so the program never blocks on a
    // full terminal while it works.
    void drain(std::chrono::milliseconds duration);
    // What the user types.
    void type(std::string_view bytes);

    // The program's own peak resident set (VmHWM) so far, in kilobytes; 0
    // when it cannot be read. Unlike the rusage of a forked child it does not
    // count the pages the child shared with its parent before exec.
    long peakResidentKilobytes() const;

    // Sends the signal and collects the program's resource usage; nothing
    // when it was already collected or did not end within two seconds.
    std::optional<rusage> end(int signal);
    // Collects the program once it has ended by itself within the timeout.
    std::optional<rusage> awaitExit(std::chrono::milliseconds timeout);

  private:
    bool readAvailable(int timeoutMs);

    int master_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
    std::string output_;
};

}  // namespace bench
