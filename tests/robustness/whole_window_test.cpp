// A program of the modern layer on a pseudo-terminal, through the entry that
// hands it the whole window as its Display: it draws on the window's real
// size in the alternate screen, a resize reaches it as an event, below its
// minimum the size notice shows, its first frame goes out before the
// terminal has answered anything, and every way out gives the shell its
// screen and its settings back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tui/screen/display.h>
#include <tui/terminal/terminal_main.h>

#include "child_program.h"
#include "pty_pair.h"
#include "vt/escapes.h"

namespace tui {
namespace {

namespace escapes = terminal::escapes;
using namespace std::chrono_literals;
using screen::Cell;
using screen::Display;
using screen::Surface;
using tui::testing::describeStatus;
using tui::testing::PtyPair;
using tui::testing::sameSettings;
using tui::testing::settingsOf;

constexpr std::string_view ALTERNATE_ON = escapes::ALTERNATE_SCREEN_ON;
constexpr std::string_view ALTERNATE_OFF = escapes::ALTERNATE_SCREEN_OFF;
// The glyph probe, at the top-left cell, and the wide characters' probe.
constexpr std::string_view GLYPH_PROBE = "\x1b[1;1H\xc2\xa9\xc2\xa7\x1b[6n";
constexpr std::string_view EMOJI_PROBE = "\xf0\x9f\x98\x80\x1b[6n";

// The window's size as text, at the right end of the bottom row, where only
// a surface of the whole window reaches.
void drawSize(Display& display) {
    const screen::Size size = display.size();
    Surface surface(size);
    const std::string text =
        "size " + std::to_string(size.width) + "x" + std::to_string(size.height);
    const int first = size.width - static_cast<int>(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        surface.set({first + static_cast<int>(at), size.height - 1},
                    Cell(std::string_view(&text[at], 1), 1,
                         screen::Style{screen::Colour::Yellow, screen::Colour::Blue}));
    }
    display.present(surface, std::nullopt);
}

// Draws its size, again after every resize; q ends it, a aborts it. Its
// own arguments, if any, go to standard error, one a line, before it starts,
// and so do the Alt letters and the text typed.
int showSize(Display& display, const ProgramArguments& arguments) {
    for (const std::string& argument : arguments)
        std::fprintf(stderr, "argument %s\n", argument.c_str());
    drawSize(display);
    for (;;) {
        const InputEvent input = display.nextInput();
        if (std::holds_alternative<ResizeEvent>(input)) drawSize(display);
        if (const TextInput* text = textInputOf(input))
            std::fprintf(stderr, "text %s\n", text->utf8.c_str());
        const KeyCode* key = std::get_if<KeyCode>(&input);
        if (key != nullptr && altLetter(*key)) std::fprintf(stderr, "alt %c\n", *altLetter(*key));
        if (key != nullptr && keyCharacter(*key) == 'q') return 0;
        if (key != nullptr && keyCharacter(*key) == 'a') std::abort();
    }
}

// The program in a child process of its own group on the slave side, as a
// shell starts it.
class WholeWindowChild : public tui::testing::ChildProcess {
  public:
    explicit WholeWindowChild(PtyPair& pty, screen::Size minimum = {1, 1},
                              std::vector<std::string> arguments = {"--no-mouse"},
                              const ProgramPreparation& prepare = {}) {
        if (!forkChild()) return;
        setpgid(0, 0);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("TERM", "xterm-256color", 1);
        dup2(pty.slave(), STDIN_FILENO);
        dup2(pty.slave(), STDOUT_FILENO);
        dup2(pty.slave(), STDERR_FILENO);
        std::string name = "whole";
        std::vector<char*> argv{name.data()};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const ProgramInfo info{"whole", "1.0", "Keys: q."};
        const int argc = static_cast<int>(argv.size() - 1);
        _exit(prepare ? runInTerminal(argc, argv.data(), info, prepare, showSize, minimum)
                      : runInTerminal(argc, argv.data(), info, showSize, minimum));
    }
};

// Refuses a "bad" argument, saying so, before the terminal is taken.
std::optional<int> refuseBad(const ProgramArguments& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "bad") {
            std::fputs("whole: bad argument\n", stderr);
            return 2;
        }
    }
    return std::nullopt;
}

TEST(WholeWindow, APreparationThatEndsTheProgramLeavesTheTerminalUntouched) {
    PtyPair pty(80, 25);
    const auto before = settingsOf(pty.slave());
    WholeWindowChild child(pty, {1, 1}, {"--no-mouse", "good", "bad"}, refuseBad);
    const std::optional<int> status = child.status(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(describeStatus(*status), "exit status 2");
    EXPECT_EQ(pty.outputUntil("argument\r\n"), "whole: bad argument\r\n")
        << "nothing but the message: no alternate screen, no question, no mode";
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

TEST(WholeWindow, APreparationThatGoesOnRunsTheProgramWithTheSameArguments) {
    PtyPair pty(80, 25);
    WholeWindowChild child(pty, {1, 1}, {"--no-mouse", "good"}, refuseBad);
    const std::string sent = pty.outputUntil("size 80x25");
    EXPECT_NE(sent.find("argument good"), std::string::npos);
    EXPECT_NE(sent.find("size 80x25"), std::string::npos);
    pty.type("q");
    ASSERT_TRUE(child.status(2s));
}

// The modern layer's input: Esc and a letter is Alt with it (the menu bar's
// way in), and what code page 437 has no key for comes as text.
TEST(WholeWindow, EscAndALetterIsAltAndTypedCjkIsText) {
    PtyPair pty(80, 25);
    WholeWindowChild child(pty);
    ASSERT_NE(pty.outputUntil("size 80x25").find("size 80x25"), std::string::npos);
    pty.type(
        "\x1b"
        "f");
    EXPECT_NE(pty.outputUntil("alt f").find("alt f"), std::string::npos);
    pty.type("\xe6\x9d\x8e\xe9\x9b\xb7");
    EXPECT_NE(
        pty.outputUntil("text \xe6\x9d\x8e\xe9\x9b\xb7").find("text \xe6\x9d\x8e\xe9\x9b\xb7"),
        std::string::npos);
    pty.type("q");
    ASSERT_TRUE(child.status(2s));
}

TEST(WholeWindow, DrawsOnTheWindowsSizeInTheAlternateScreenBeforeAnyAnswer) {
    PtyPair pty(120, 40);
    WholeWindowChild child(pty);
    const std::string sent = pty.outputUntil("size 120x40");
    ASSERT_NE(sent.find("size 120x40"), std::string::npos) << "nothing answered, yet drawn";
    EXPECT_EQ(sent.find(ALTERNATE_ON), 0u) << "the alternate screen before anything else";
    EXPECT_NE(sent.find("\x1b[40;110H"), std::string::npos) << "on the bottom row, at its right";
    EXPECT_LT(sent.find("size 120x40"), sent.find(GLYPH_PROBE)) << "the frame before the probe";
    pty.type("q");
    ASSERT_TRUE(child.status(2s));
}

TEST(WholeWindow, AResizeReachesTheProgramAsAnEventAndItDrawsTheNewSize) {
    PtyPair pty(100, 30);
    WholeWindowChild child(pty);
    ASSERT_NE(pty.outputUntil("size 100x30").find("size 100x30"), std::string::npos);
    pty.resize(90, 28);
    child.send(SIGWINCH);
    const std::string sent = pty.outputUntil("size 90x28");
    EXPECT_NE(sent.find("size 90x28"), std::string::npos);
    EXPECT_NE(sent.find("\x1b[28;81H"), std::string::npos) << "on the new bottom row";
}

TEST(WholeWindow, BelowItsMinimumTheSizeNoticeShowsUntilTheWindowGrows) {
    PtyPair pty(50, 12);
    WholeWindowChild child(pty, {60, 20});
    const std::string notice = "This program needs a window of 60 x 20 characters.";
    const std::string sent = pty.outputUntil(notice);
    EXPECT_NE(sent.find(notice), std::string::npos);
    EXPECT_EQ(sent.find("size "), std::string::npos) << "nothing drawn under the notice";
    EXPECT_EQ(sent.find("\x1b[8;25;80t"), std::string::npos) << "no window asked for";
    pty.resize(64, 22);
    child.send(SIGWINCH);
    EXPECT_NE(pty.outputUntil("size 64x22").find("size 64x22"), std::string::npos);
}

// Only once the terminal has shown that it decodes UTF-8 are an emoji and a
// CJK letter tried out; an 8-bit terminal never gets their bytes.
TEST(WholeWindow, WideCharactersAreTriedOnlyOnATerminalThatDecodesUtf8) {
    struct Case {
        const char* report;
        bool tried;
        // What follows: the probed cells drawn again, or for a terminal that
        // draws otherwise than the first frame assumed, the screen whole.
        const char* after;
    };
    for (const Case c :
         {Case{"\x1b[1;3R", true, "\x1b[H\x1b[K"}, Case{"\x1b[1;5R", false, "size 80x25"}}) {
        PtyPair pty(80, 25);
        WholeWindowChild child(pty);
        ASSERT_NE(pty.outputUntil(GLYPH_PROBE).find(GLYPH_PROBE), std::string::npos);
        pty.type(std::string(c.report) + "\x1b[?62c");
        const std::string sent = pty.outputUntil(c.after);
        EXPECT_EQ(sent.find(EMOJI_PROBE) != std::string::npos, c.tried) << c.report;
        EXPECT_NE(sent.find(c.after), std::string::npos) << c.report;
    }
}

// The library's own arguments first, then the program's, "--" between them
// where a program's own would look like the library's.
TEST(WholeWindow, TheProgramGetsItsOwnArgumentsAfterTheLibrarys) {
    PtyPair pty(80, 25);
    WholeWindowChild child(pty, {1, 1}, {"--no-mouse", "--", "--no-mouse", "contacts.tsv"});
    const std::string sent = pty.outputUntil("size 80x25");
    EXPECT_NE(sent.find("argument --no-mouse\r\nargument contacts.tsv\r\n"), std::string::npos)
        << sent.substr(0, 200);
    EXPECT_EQ(sent.find(escapes::MOUSE_REPORTING_ON), std::string::npos) << "the library's taken";
    pty.type("q");
    EXPECT_TRUE(child.status(2s));
}

TEST(WholeWindow, HelpNamesTheProgramsArgumentsAndRunsNothing) {
    PtyPair pty(80, 25);
    WholeWindowChild child(pty, {1, 1}, {"--help"});
    const std::string sent = pty.outputUntil("Keys: q.");
    EXPECT_NE(sent.find("Usage: whole [--no-mouse | --help | --version] [ARGUMENT...]"),
              std::string::npos);
    EXPECT_EQ(sent.find(ALTERNATE_ON), std::string::npos);
    const std::optional<int> status = child.status(2s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
}

// --- Every way out -------------------------------------------------------------

struct WayOut {
    const char* name;
    // What ends the program: a key typed, or a signal sent.
    const char* key;
    int signal;
    // How the process ends: its status, or the signal that ended it.
    int exitStatus;
    int endingSignal;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class WholeWindowWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WholeWindowWayOut, GivesTheShellItsScreenAndSettingsBack) {
    const WayOut way = GetParam();
    PtyPair pty(100, 30);
    const termios before = settingsOf(pty.slave());
    WholeWindowChild child(pty);
    ASSERT_NE(pty.outputUntil("size 100x30").find("size 100x30"), std::string::npos);
    if (way.key != nullptr) {
        pty.type(way.key);
    } else {
        child.send(way.signal);
    }
    const std::optional<int> status = child.status(3s);
    ASSERT_TRUE(status) << "still running";
    if (way.endingSignal != 0) {
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == way.endingSignal)
            << describeStatus(*status);
    } else {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == way.exitStatus)
            << describeStatus(*status);
    }
    EXPECT_NE(pty.outputUntil(ALTERNATE_OFF).find(ALTERNATE_OFF), std::string::npos);
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Terminal, WholeWindowWayOut,
                         ::testing::Values(WayOut{"ItsOwnEnd", "q", 0, 0, 0},
                                           WayOut{"CtrlC", nullptr, SIGINT, 0, SIGINT},
                                           WayOut{"Sigterm", nullptr, SIGTERM, 0, SIGTERM},
                                           WayOut{"Hangup", nullptr, SIGHUP, 0, SIGHUP},
                                           WayOut{"Crash", "a", 0, 0, SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-Z gives the shell its screen; fg takes the alternate screen again and
// draws the program's screen whole.
TEST(WholeWindow, AStopGivesTheShellItsScreenAndTheContinueTakesTheWindowAgain) {
    PtyPair pty(100, 30);
    const termios before = settingsOf(pty.slave());
    WholeWindowChild child(pty);
    ASSERT_NE(pty.outputUntil("size 100x30").find("size 100x30"), std::string::npos);
    child.send(SIGTSTP);
    const std::optional<int> stopped = child.status(2s, WUNTRACED);
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
    EXPECT_NE(pty.outputUntil(ALTERNATE_OFF).find(ALTERNATE_OFF), std::string::npos);
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
    child.send(SIGCONT);
    const std::string sent = pty.outputUntil("size 100x30");
    EXPECT_NE(sent.find(ALTERNATE_ON), std::string::npos);
    EXPECT_GT(sent.find("size 100x30"), sent.find(ALTERNATE_ON)) << "drawn again after it";
    pty.type("q");
    EXPECT_TRUE(child.status(2s));
}

}  // namespace
}  // namespace tui
