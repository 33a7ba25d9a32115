// Signals turned into readable bytes. A handler may do almost nothing safely,
// so it only notes the signal and writes one byte into a pipe; the wait loop
// polls that pipe next to the keyboard and deals with the signal in ordinary
// code, where the terminal can be restored and exceptions thrown.
#pragma once

#include <csignal>
#include <vector>

namespace tui::terminal {

class SignalPipe {
  public:
    // Catches these signals for the lifetime of the object. A signal that was
    // ignored when the program started (nohup, for one) stays ignored. Throws
    // std::system_error when the pipe cannot be made or a signal not caught.
    explicit SignalPipe(std::vector<int> signals);
    // Puts every caught signal's previous handling back.
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Readable whenever a caught signal has arrived, until the next take() or
    // clearWake(). The handlers interrupt a blocking call (no SA_RESTART).
    int fd() const { return readEnd_; }
    // The signals that arrived since the last call, each once, lowest first.
    std::vector<int> take();
    // Whether any of these signals arrived and was not taken yet.
    bool pending(const std::vector<int>& signals) const;
    bool anyPending() const;
    // Empties the pipe but keeps the signals noted, for a wait that is not
    // the one that takes them.
    void clearWake();
    // Forgets that the signal arrived.
    void discard(int signal);
    // Delivers the signal to this process with its default action (stopping
    // for SIGTSTP), then catches it again if the process lives on. Throws
    // std::system_error when its handling cannot be changed.
    void raiseWithDefaultAction(int signal);

  private:
    struct Caught {
        int signal;
        struct sigaction previous;
    };
    void catchSignal(int signal);
    void release();

    std::vector<Caught> caught_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace tui::terminal
