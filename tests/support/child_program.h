// A program run through the terminal entry in a child process on the slave
// side of a pseudo-terminal, in a process group of its own as a shell would
// start it, for the test that plays the terminal and sends the signals.
#pragma once

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <tui/terminal/terminal_main.h>

#include "pty_pair.h"

namespace tui::testing {

// Real-time signals have no abbreviation of their own.
inline std::string nameOf(int signal) {
    const char* name = sigabbrev_np(signal);
    return name != nullptr ? name : "signal " + std::to_string(signal);
}

inline std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) return "ended by " + nameOf(WTERMSIG(status));
    if (WIFSTOPPED(status)) return "stopped by " + nameOf(WSTOPSIG(status));
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

// A forked child the test owns: killed and reaped if it still runs when the
// test is done. In the child, the crash signals get the handling a program
// without sanitizers starts with, so that the process ends by them, and no
// core file is written.
class ChildProcess {
  public:
    ~ChildProcess() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void send(int signal) const { kill(pid_, signal); }

    // How the process ended (or stopped, with WUNTRACED), if it did so
    // within the time.
    std::optional<int> status(std::chrono::milliseconds limit, int options = 0) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG | options) == pid_) {
                ended_ = !WIFSTOPPED(status);
                return status;
            }
            if (std::chrono::steady_clock::now() >= giveUp) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

  protected:
    ChildProcess() = default;
    // Forks: true in the child, with its crash signals set as above.
    bool forkChild() {
        pid_ = fork();
        if (pid_ != 0) return false;
        for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(crash, SIG_DFL);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        return true;
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

class ChildProgram : public ChildProcess {
  public:
    enum class Mouse { On, Off };
    // Where the program runs: in a process group of its own as a shell
    // starts it (the pseudo-terminal is no controlling terminal of the
    // tests), or in a session of its own, with the pseudo-terminal as its
    // controlling terminal or with none at all (as under setsid).
    enum class Session { OwnGroup, ControllingTerminal, NoControllingTerminal };

    // prepare runs in the child before the program starts: its environment,
    // its current folder.
    ChildProgram(PtyPair& pty, int (*program)(), Mouse mouse = Mouse::On,
                 const std::function<void()>& prepare = {}, Session session = Session::OwnGroup) {
        if (!forkChild()) return;
        if (session == Session::OwnGroup) {
            setpgid(0, 0);
        } else {
            setsid();
            if (session == Session::ControllingTerminal) ioctl(pty.slave(), TIOCSCTTY, 0);
        }
        if (prepare) prepare();
        dup2(pty.slave(), STDIN_FILENO);
        dup2(pty.slave(), STDOUT_FILENO);
        char name[] = "demo";
        char noMouse[] = "--no-mouse";
        char* argv[] = {name, mouse == Mouse::Off ? noMouse : nullptr, nullptr};
        const ProgramInfo info{"demo", "1.0", "Keys: any."};
        _exit(runInTerminal(mouse == Mouse::Off ? 2 : 1, argv, info, program));
    }
};

}  // namespace tui::testing
