// End-to-end harness: a real terminal emulator (tmux, on a socket of its own)
// runs a program in a detached pane of a chosen size; the test sends keys and
// signals, waits for the screen to settle and reads the pane back cell by cell,
// colours included.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tui::e2e {

// A colour as the terminal holds it: the terminal's default, one of the 16
// ANSI colours (0 black, 1 red, ... 7 white, 8 to 15 the bright ones), or
// 24-bit.
struct Colour {
    enum class Kind { Default, Ansi, Rgb, Palette };
    Kind kind = Kind::Default;
    int value = 0;
    bool operator==(const Colour&) const = default;
    static Colour ansi(int index) { return {Kind::Ansi, index}; }
    static Colour rgb(int red, int green, int blue) {
        return {Kind::Rgb, red << 16 | green << 8 | blue};
    }
};
std::string describe(const Colour& colour);

struct Cell {
    std::string glyph = " ";  // one character, UTF-8
    Colour foreground;
    Colour background;
};

// A pane's contents, read with capture-pane -e.
class Screen {
  public:
    Screen(const std::string& captured, int columns, int rows);
    const Cell& at(int column, int row) const { return cells_[row * columns_ + column]; }
    // The glyphs of a row, columns first to last inclusive.
    std::string text(int row, int first = 0, int last = -1) const;
    bool contains(const std::string& text) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }

  private:
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

// Runs a command (no shell) and returns its exit status and standard output.
struct CommandResult {
    int status;
    std::string out;
};
CommandResult runCommand(const std::vector<std::string>& argv);

// Waits, polling, until the condition holds; false if it did not within the
// time (the end-to-end tests' only bound on how long anything may take).
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds within = std::chrono::seconds(15));

// One tmux server on a socket of its own, with one session; killed with
// everything in it when the object goes.
class TmuxSession {
  public:
    TmuxSession(int columns, int rows, const std::vector<std::string>& command);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux with this session's socket; arguments as on the command line.
    CommandResult tmux(std::vector<std::string> arguments) const;
    // Keys as send-keys names them ("C-c", "Enter"); literal text with -l.
    void sendKeys(const std::vector<std::string>& keys, const std::string& pane = "0") const;
    void typeText(const std::string& text, const std::string& pane = "0") const;
    // A press and a release of a mouse button on a cell (0-based) as the
    // terminal reports them in the SGR form: button 0 is the left one, 2 the
    // right one.
    void click(int column, int row, int button = 0, const std::string& pane = "0") const;
    Screen capture(const std::string& pane = "0") const;
    // A format expanded for a pane: "#{cursor_flag} #{wrap_flag}".
    std::string display(const std::string& format, const std::string& pane = "0") const;
    void resize(int columns, int rows) const;
    // Opens a second pane running the command; returns its pane index.
    std::string splitWith(const std::vector<std::string>& command) const;
    void killPane(const std::string& pane) const;
    void killServer() const;

  private:
    std::string target(const std::string& pane) const;

    std::string socket_;
    std::string socketPath_;
};

// A program started from pane_program.sh in a fresh 80 x 25 (or other) pane,
// with its state directory.
struct PaneRun {
    std::string program{};
    std::vector<std::string> arguments{};
    // Shown before the program starts, one string per row.
    std::vector<std::string> screenText{};
    int columns = 80;
    int rows = 25;
    // Read keys from this terminal instead of the pane's own.
    std::string input{};
    // The colours the terminal declares (COLORTERM); none by default.
    std::string colorterm{};
};

class ProgramInPane {
  public:
    explicit ProgramInPane(const PaneRun& run);
    ~ProgramInPane();

    TmuxSession& tmux() { return *tmux_; }
    Screen screen() const { return tmux_->capture(); }
    // Waits until the pane shows what the condition looks for.
    bool waitForScreen(const std::function<bool(const Screen&)>& condition) const;
    // The program's process id, once it has started.
    std::optional<pid_t> pid() const;
    // The program's exit status, once it has ended (128 + n for signal n).
    std::optional<int> waitForStatus() const;
    bool waitUntilStopped() const;
    // A file of the state directory; empty if there is none.
    std::string stateFile(const std::string& name) const;
    // Types a line for the pane's shell part: resumes a stopped program, or is
    // echoed after the program has ended.
    void typeLine(const std::string& line) const;

  private:
    std::filesystem::path state_;
    std::unique_ptr<TmuxSession> tmux_;
};

// The CPU time a process has used so far, in clock ticks.
long cpuTicks(pid_t pid);
bool processExists(pid_t pid);

}  // namespace tui::e2e
