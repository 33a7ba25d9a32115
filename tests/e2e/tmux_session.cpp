/*
 * Runs programs in detached tmux panes and reads back what a user would see, as a grid of
 * characters with their colours. A tmux command goes through runCommand, which starts the process,
 * collects its standard output and waits for its end; a capture is then parsed into a Screen.
 * ProgramInPane builds on this: it makes a temporary directory, starts a pane script there and
 * learns about the program from files that appear in it. Nothing here is notified of a change, so
 * waiting means polling with eventually until a condition holds or time runs out.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tui::e2e {

namespace {

// The panes get a plain environment: no outer tmux, UTF-8, and the colours
// each run asks for rather than those of the terminal the tests run in.
std::vector<std::string> paneEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The "=" belongs to each prefix: TMUX= is dropped while a variable such as TMUX_TMPDIR
        // passes through.
        if (variable.starts_with("TMUX=") || variable.starts_with("TMUX_PANE=") ||
            variable.starts_with("COLORTERM=") || variable.starts_with("LANG=") ||
            variable.starts_with("LC_ALL=")) {
            continue;
        }
        environment.push_back(variable);
    }
    environment.push_back("LANG=C.UTF-8");
    environment.push_back("LC_ALL=C.UTF-8");
    return environment;
}

// The result borrows the strings' own buffers, so the strings must outlive it and stay unchanged
// while it is in use. The closing null is how exec-style calls find the end of argv and of the
// environment.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& string : strings)
        result.push_back(string.data());
    result.push_back(nullptr);
    return result;
}

// Reads until end of file, which comes only once every write end of a pipe is closed. An
// interrupted read is tried again; another error ends the reading and returns what had arrived so
// far.
std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            out.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return out;
        }
    }
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Tells a character's length from its first byte: 0xE2, which starts a box-drawing line, gives 3.
// A stray continuation byte counts as 1, so the parser still moves forward.
int utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The colour an SGR 38 or 48 extension selects, consuming its parameters.
Colour extendedColour(const std::vector<int>& parameters, std::size_t& i) {
    // On entry i is at the 38 or 48; on return it is at the last parameter used, as the caller's
    // loop adds one more. In 38;2;170;0;0;49 it goes from 0 to 4, and the loop goes on with 49. An
    // incomplete extension gives the default colour and leaves i alone.
    if (i + 1 < parameters.size() && parameters[i + 1] == 5 && i + 2 < parameters.size()) {
        i += 2;
        return {Colour::Kind::Palette, parameters[i]};
    }
    if (i + 1 < parameters.size() && parameters[i + 1] == 2 && i + 4 < parameters.size()) {
        const Colour colour = Colour::rgb(parameters[i + 2], parameters[i + 3], parameters[i + 4]);
        i += 4;
        return colour;
    }
    return {};
}

// Changes the two colours in place, from left to right, so a later parameter wins over an earlier
// one. Parameters that set no colour, such as bold, are passed over.
void applySgr(const std::vector<int>& parameters, Colour& foreground, Colour& background) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int p = parameters[i];
        if (p == 0) {
            foreground = background = Colour{};
        } else if (p >= 30 && p <= 37) {
            foreground = Colour::ansi(p - 30);
        } else if (p >= 90 && p <= 97) {
            // The bright colours follow the eight normal ones: 96 becomes 96 - 90 + 8 = 14, bright
            // cyan.
            foreground = Colour::ansi(p - 90 + 8);
        } else if (p >= 40 && p <= 47) {
            background = Colour::ansi(p - 40);
        } else if (p >= 100 && p <= 107) {
            background = Colour::ansi(p - 100 + 8);
        } else if (p == 39) {
            foreground = Colour{};
        } else if (p == 49) {
            background = Colour{};
        } else if (p == 38) {
            foreground = extendedColour(parameters, i);
        } else if (p == 48) {
            background = extendedColour(parameters, i);
        }
    }
}

// A missing number means 0, as in the SGR standard: an empty text gives a single 0, a reset, and
// "1;;31" gives 1, 0, 31.
std::vector<int> sgrParameters(const std::string& text) {
    std::vector<int> parameters;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ';'))
        parameters.push_back(part.empty() ? 0 : std::stoi(part));
    if (parameters.empty()) parameters.push_back(0);
    return parameters;
}

// Together with the process id this gives each session its own socket name, also when one test has
// two sessions open.
std::atomic<int> sessionsStarted{0};

}  // namespace

std::string describe(const Colour& colour) {
    switch (colour.kind) {
        case Colour::Kind::Default:
            return "default";
        case Colour::Kind::Ansi:
            return "ansi " + std::to_string(colour.value);
        case Colour::Kind::Palette:
            return "palette " + std::to_string(colour.value);
        case Colour::Kind::Rgb: {
            // Room for "#", six hex digits and the closing null.
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%06X", colour.value);
            return hex;
        }
    }
    return "?";
}

// Walks through the capture once, with the current colours carried from cell to cell and across
// line ends until an SGR changes them. Each character is taken to fill one cell. Characters beyond
// the last column are dropped, rows beyond the last are not read, and cells the capture doesn't
// reach keep Cell's initial value.
Screen::Screen(const std::string& captured, int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {
    Colour foreground;
    Colour background;
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < captured.size() && row < rows_;) {
        const unsigned char byte = static_cast<unsigned char>(captured[i]);
        if (byte == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            // The first of these letters ends the sequence; only "m" has an effect, the others are
            // skipped. For "\x1b[31;42mA" at i = 0, end is 7, the parameters are the 5 characters
            // "31;42", and reading goes on at "A". A sequence without an end stops the parsing.
            const std::size_t end = captured.find_first_of("ABCDEFGHJKSTfhlmsu", i + 2);
            if (end == std::string::npos) break;
            if (captured[end] == 'm') {
                applySgr(sgrParameters(captured.substr(i + 2, end - i - 2)), foreground,
                         background);
            }
            i = end + 1;
        } else if (byte == '\n') {
            ++row;
            column = 0;
            ++i;
        } else {
            const int length = utf8Length(byte);
            if (column < columns_) {
                cells_[row * columns_ + column] = Cell{
                    captured.substr(i, static_cast<std::size_t>(length)), foreground, background};
            }
            ++column;
            i += static_cast<std::size_t>(length);
        }
    }
}

// Both ends are included, so columns 0 to 5 give six cells; a negative last means the end of the
// row. Offsets in the result count bytes, not cells.
std::string Screen::text(int row, int first, int last) const {
    if (last < 0) last = columns_ - 1;
    std::string out;
    for (int column = first; column <= last; ++column)
        out += at(column, row).glyph;
    return out;
}

// Looks at one row at a time, so text that wraps onto the next row is not found.
bool Screen::contains(const std::string& wanted) const {
    for (int row = 0; row < rows_; ++row) {
        if (text(row).find(wanted) != std::string::npos) return true;
    }
    return false;
}

// Blocks until the command has closed its output and ended. Standard error is not captured and
// goes where the tests' own goes. A command that cannot be started throws; one that fails only
// shows it in the status.
CommandResult runCommand(const std::vector<std::string>& argv) {
    int output[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes as
    // standard output stays open.
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = paneEnvironment();
    pid_t child = 0;
    // posix_spawnp returns the error number itself, hence strerror(failed). The temporary pointer
    // arrays live until the call is over.
    const int failed = posix_spawnp(&child, arguments[0].c_str(), &actions, nullptr,
                                    pointers(arguments).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // With this write end still open, readAll would never see the end of the output.
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
    // Read before waiting: a child with more output than the pipe holds would block, and waitpid
    // with it.
    CommandResult result{0, readAll(output[0])};
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is reported the shell's way: SIGTERM, 15, gives 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The condition is tried at least once, even with no time allowed. The limit is checked between
// tries, so a slow condition can run past it.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds within) {
    const auto giveUp = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TmuxSession::TmuxSession(int columns, int rows, const std::vector<std::string>& command)
    : socket_("mazewalk-e2e-" + std::to_string(getpid()) + "-" +
              std::to_string(sessionsStarted++)) {
    std::vector<std::string> arguments = {
        "new-session",       "-d", "-s", "e2e", "-x", std::to_string(columns), "-y",
        std::to_string(rows)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    if (tmux(arguments).status != 0) throw std::runtime_error("tmux would not start a session");
    // Asked for now, because the destructor needs the path after the server that knows it is gone.
    socketPath_ = trimmed(tmux({"display-message", "-p", "#{socket_path}"}).out);
}

// tmux leaves its socket behind when the server is killed.
TmuxSession::~TmuxSession() {
    // A test may have killed the server already; the second attempt then fails and its status is
    // ignored.
    killServer();
    if (!socketPath_.empty()) unlink(socketPath_.c_str());
}

CommandResult TmuxSession::tmux(std::vector<std::string> arguments) const {
    // The private socket keeps these commands away from the user's own tmux server, and the empty
    // configuration keeps the defaults, among them the numbering from 0 that target relies on.
    arguments.insert(arguments.begin(), {"tmux", "-u", "-f", "/dev/null", "-L", socket_});
    return runCommand(arguments);
}

std::string TmuxSession::target(const std::string& pane) const {
    return "e2e:0." + pane;
}

// tmux interprets key names here, such as "C-c" or "Escape"; typeText sends its text literally
// instead.
void TmuxSession::sendKeys(const std::vector<std::string>& keys, const std::string& pane) const {
    std::vector<std::string> arguments = {"send-keys", "-t", target(pane)};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

void TmuxSession::typeText(const std::string& text, const std::string& pane) const {
    tmux({"send-keys", "-t", target(pane), "-l", text});
}

// Types the mouse reports a terminal would send in SGR form, a press ending in M and a release in
// m. Positions there count from 1: button 0 at column 2, row 1 gives "\x1b[<0;3;2M" and then the
// same with m.
void TmuxSession::click(int column, int row, int button, const std::string& pane) const {
    const std::string report = "\x1b[<" + std::to_string(button) + ';' +
                               std::to_string(column + 1) + ';' + std::to_string(row + 1);
    typeText(report + 'M' + report + 'm', pane);
}

Screen TmuxSession::capture(const std::string& pane) const {
    const int columns = std::stoi(display("#{pane_width}", pane));
    const int rows = std::stoi(display("#{pane_height}", pane));
    // -e keeps the colours as SGRs and -N the spaces at the ends of rows, which would otherwise be
    // missing from the cells.
    return Screen(tmux({"capture-pane", "-p", "-e", "-N", "-t", target(pane)}).out, columns, rows);
}

std::string TmuxSession::display(const std::string& format, const std::string& pane) const {
    return trimmed(tmux({"display-message", "-p", "-t", target(pane), format}).out);
}

void TmuxSession::resize(int columns, int rows) const {
    tmux({"resize-window", "-t", "e2e:0", "-x", std::to_string(columns), "-y",
          std::to_string(rows)});
}

// Returns the new pane's index as tmux prints it, ready to pass as the pane argument of the other
// methods. The active pane stays the same.
std::string TmuxSession::splitWith(const std::vector<std::string>& command) const {
    std::vector<std::string> arguments = {"split-window",  "-d", "-P",       "-F",
                                          "#{pane_index}", "-t", target("0")};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return trimmed(tmux(arguments).out);
}

void TmuxSession::killPane(const std::string& pane) const {
    tmux({"kill-pane", "-t", target(pane)});
}

void TmuxSession::killServer() const {
    tmux({"kill-server"});
}

ProgramInPane::ProgramInPane(const PaneRun& run) {
    char pattern[] = "/tmp/mazewalk-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no state directory");
    state_ = pattern;
    if (!run.screenText.empty()) {
        std::ofstream screen(state_ / "screen.txt", std::ios::binary);
        for (std::size_t row = 0; row < run.screenText.size(); ++row) {
            // No line end after the last row: in a pane of 25 rows a 25th one would scroll the
            // first row away.
            screen << run.screenText[row] << (row + 1 < run.screenText.size() ? "\r\n" : "");
        }
    }
    if (!run.input.empty()) std::ofstream(state_ / "input") << run.input;
    // paneEnvironment has removed COLORTERM, so env sets it here for this run; an empty value
    // leaves it set but empty. The state files are written before this command starts, so the
    // script finds them in place.
    std::vector<std::string> command = {
        "env", "COLORTERM=" + run.colorterm, "bash", E2E_PANE_SCRIPT, state_.string(), run.program};
    command.insert(command.end(), run.arguments.begin(), run.arguments.end());
    tmux_ = std::make_unique<TmuxSession>(run.columns, run.rows, command);
}

ProgramInPane::~ProgramInPane() {
    // The session goes first, so that the directory isn't removed under a pane still in use. The
    // error code keeps remove_all from throwing out of a destructor.
    tmux_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(state_, ignored);
}

bool ProgramInPane::waitForScreen(const std::function<bool(const Screen&)>& condition) const {
    // Each try takes a new capture, so the condition sees the pane as it is at that moment.
    return eventually([&] { return condition(screen()); });
}

std::optional<pid_t> ProgramInPane::pid() const {
    std::string text;
    // A file not yet there reads as empty, so this waits for content; text keeps what the last try
    // read.
    if (!eventually([&] { return !(text = stateFile("pid")).empty(); })) return std::nullopt;
    return static_cast<pid_t>(std::stol(text));
}

std::optional<int> ProgramInPane::waitForStatus() const {
    std::string text;
    if (!eventually([&] { return !(text = stateFile("status")).empty(); })) return std::nullopt;
    return std::stoi(text);
}

// Only the file's existence counts here, so it may be empty.
bool ProgramInPane::waitUntilStopped() const {
    return eventually([&] { return std::filesystem::exists(state_ / "stopped"); });
}

std::string ProgramInPane::stateFile(const std::string& name) const {
    std::ifstream file(state_ / name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return trimmed(content.str());
}

void ProgramInPane::typeLine(const std::string& line) const {
    // Two calls, because typeText would type "Enter" as five letters.
    tmux_->typeText(line);
    tmux_->sendKeys({"Enter"});
}

namespace {

// The fields of /proc/<pid>/stat after the command name (which may hold
// spaces, inside parentheses): the state first. None if the process is gone.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    // The last parenthesis, since the name may hold some itself: "7 (a) b) S 1" gives "S" and "1".
    const std::size_t nameEnd = content.rfind(')');
    if (nameEnd == std::string::npos) return {};
    std::stringstream fields(content.substr(nameEnd + 1));
    std::vector<std::string> values;
    std::string value;
    while (fields >> value)
        values.push_back(value);
    return values;
}

}  // namespace

long cpuTicks(pid_t pid) {
    // Field n of the line is at index n - 3 here, so 14 is fields[11]. The sum is in clock ticks,
    // and -1 means the process is gone.
    const std::vector<std::string> fields = statFields(pid);
    // utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : -1;
}

// A zombie counts as gone: where nothing reaps orphans (a container's first
// process may not), an ended program can stay one.
bool processExists(pid_t pid) {
    const std::vector<std::string> fields = statFields(pid);
    return !fields.empty() && fields[0] != "Z";
}

}  // namespace tui::e2e
