// The real programs in a real terminal emulator: what a user sees in an 80 x 25
// tmux pane, and the state the terminal is left in however a program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

using namespace std::chrono_literals;

// 25 rows of 80 characters, each cell unlike its neighbours, so that a cell
// drawn over or shifted shows.
std::vector<std::string> screenFullOfText() {
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) {
        std::string text;
        for (int column = 0; column < 80; ++column) {
            text += static_cast<char>('!' + (row * 7 + column) % 94);
        }
        rows.push_back(text);
    }
    return rows;
}

// The three colours of the button as a terminal gets them in each colour mode.
struct ButtonColours {
    std::string name;
    std::string colorterm;
    Colour lightGray;
    Colour red;
    Colour cyan;
};

void PrintTo(const ButtonColours& colours, std::ostream* out) {
    *out << colours.name;
}

// SGR numbers the ANSI way round (red 1, cyan 6), or the exact PC palette.
const ButtonColours SIXTEEN_COLOURS{"SixteenColours", "", Colour::ansi(7), Colour::ansi(1),
                                    Colour::ansi(6)};
const ButtonColours TRUE_COLOUR{"TrueColour", "truecolor", Colour::rgb(0xAA, 0xAA, 0xAA),
                                Colour::rgb(0xAA, 0x00, 0x00), Colour::rgb(0x00, 0xAA, 0xAA)};

// The OK button in the top-left corner: its three rows of six cells.
const std::vector<std::string> BUTTON_ROWS = {"┌────┐", "│ OK │", "└────┘"};

bool insideButton(int column, int row) {
    return column < 6 && row < 3;
}

bool showsButton(const Screen& screen) {
    for (int row = 0; row < 3; ++row) {
        if (screen.text(row, 0, 5) != BUTTON_ROWS[row]) return false;
    }
    return true;
}

void expectButtonColours(const Screen& screen, const ButtonColours& colours = SIXTEEN_COLOURS) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            const Cell& cell = screen.at(column, row);
            const bool label = row == 1 && column >= 1 && column <= 4;
            EXPECT_EQ(cell.foreground, label ? colours.red : colours.lightGray)
                << "cell " << column << "," << row << ": " << describe(cell.foreground);
            EXPECT_EQ(cell.background, label ? colours.cyan : colours.red)
                << "cell " << column << "," << row << ": " << describe(cell.background);
        }
    }
}

// After the program: settings as before, cursor shown, autowrap on, no mouse
// reporting left, the attributes reset (a typed line is echoed in the default
// colours) and no process left.
void expectTerminalRestored(ProgramInPane& pane, pid_t pid) {
    EXPECT_EQ(pane.stateFile("stty.after"), pane.stateFile("stty.before"));
    EXPECT_EQ(pane.tmux().display("#{cursor_flag} #{wrap_flag} #{mouse_any_flag}"), "1 1 0")
        << "cursor shown, autowrap on, mouse reporting off";
    pane.typeLine("echoed-after");
    // Typed at the bottom right corner, the first letter stays there and the
    // rest wraps onto a new line.
    const std::string echoed = "choed-after";
    ASSERT_TRUE(pane.waitForScreen([&](const Screen& s) { return s.contains(echoed); }))
        << "the typed line was not echoed";
    const Screen screen = pane.screen();
    for (int row = 0; row < screen.rows(); ++row) {
        const std::size_t at = screen.text(row).find(echoed);
        if (at == std::string::npos) continue;
        const Cell& cell = screen.at(static_cast<int>(at), row);
        EXPECT_EQ(cell.foreground, Colour{}) << describe(cell.foreground);
        EXPECT_EQ(cell.background, Colour{}) << describe(cell.background);
    }
    EXPECT_TRUE(eventually([&] { return !processExists(pid); })) << "the program is still there";
}

// Where the shell left the cursor before the program: row 11, column 11.
const std::vector<std::string> CURSOR_AT_ROW_11_COLUMN_11 = {"\x1b[11;11H"};

// The cursor's column, row (0-based) and whether it shows.
std::string cursorOf(ProgramInPane& pane) {
    return pane.tmux().display("#{cursor_x} #{cursor_y} #{cursor_flag}");
}

// buttondemo never moves or hides the cursor: it stays where the shell left
// it, visible, while the button is drawn and pressed, and after the end.
TEST(ButtonDemo, LeavesTheCursorWhereItWasAndVisible) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH, .screenText = CURSOR_AT_ROW_11_COLUMN_11});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    EXPECT_EQ(cursorOf(pane), "10 10 1");
    pane.tmux().typeText("x");
    ASSERT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_EQ(cursorOf(pane), "10 10 1");
}

class ButtonDemoPicture : public ::testing::TestWithParam<ButtonColours> {};

TEST_P(ButtonDemoPicture, IsItsButtonOverTheTextWithEveryOtherCellAsItWas) {
    const std::vector<std::string> text = screenFullOfText();
    ProgramInPane pane(
        {.program = BUTTONDEMO_PATH, .screenText = text, .colorterm = GetParam().colorterm});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const std::optional<pid_t> pid = pane.pid();
    ASSERT_TRUE(pid);
    pane.tmux().typeText("x");
    ASSERT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");

    const Screen screen = pane.screen();
    EXPECT_TRUE(showsButton(screen));
    expectButtonColours(screen, GetParam());
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            if (insideButton(column, row)) continue;
            const Cell& cell = screen.at(column, row);
            ASSERT_EQ(cell.glyph, std::string(1, text[row][column]))
                << "cell " << column << "," << row;
            ASSERT_EQ(cell.foreground, Colour{}) << "cell " << column << "," << row;
            ASSERT_EQ(cell.background, Colour{}) << "cell " << column << "," << row;
        }
    }
    expectTerminalRestored(pane, *pid);
}

INSTANTIATE_TEST_SUITE_P(ColourModes, ButtonDemoPicture,
                         ::testing::Values(SIXTEEN_COLOURS, TRUE_COLOUR),
                         [](const ::testing::TestParamInfo<ButtonColours>& info) {
                             return info.param.name;
                         });

TEST(ButtonDemo, WaitsForItsKeyWithoutUsingTheProcessor) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const pid_t pid = *pane.pid();
    const long before = cpuTicks(pid);
    std::this_thread::sleep_for(300ms);
    // A busy loop would use about 30 ticks here; a blocking wait none.
    EXPECT_LE(cpuTicks(pid) - before, 5);
    pane.tmux().typeText(" ");
    EXPECT_EQ(pane.waitForStatus(), 0);
}

// --- Ways out --------------------------------------------------------------------

struct WayOut {
    std::string name;
    // Ends the program: keys sent to the pane, or a signal sent to the process.
    std::vector<std::string> keys;
    int signal;
    int status;
};

void PrintTo(const WayOut& wayOut, std::ostream* out) {
    *out << wayOut.name;
}

class ButtonDemoEnded : public ::testing::TestWithParam<WayOut> {};

TEST_P(ButtonDemoEnded, LeavesTheTerminalAsItWas) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH, .screenText = screenFullOfText()});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const pid_t pid = *pane.pid();
    if (GetParam().keys.empty()) {
        kill(pid, GetParam().signal);
    } else {
        pane.tmux().sendKeys(GetParam().keys);
    }
    EXPECT_EQ(pane.waitForStatus(), GetParam().status) << pane.stateFile("stderr");
    expectTerminalRestored(pane, pid);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ButtonDemoEnded,
                         ::testing::Values(WayOut{"CtrlC", {"C-c"}, 0, 128 + SIGINT},
                                           WayOut{"CtrlBackslash", {"C-\\"}, 0, 128 + SIGQUIT},
                                           WayOut{"Sigterm", {}, SIGTERM, 128 + SIGTERM},
                                           WayOut{"Sighup", {}, SIGHUP, 128 + SIGHUP}),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return info.param.name;
                         });

TEST(ButtonDemo, EndsWhenItsTerminalIsClosed) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const pid_t pid = *pane.pid();
    pane.tmux().killServer();
    EXPECT_TRUE(eventually([&] { return !processExists(pid); })) << "the program is still there";
}

TEST(ButtonDemo, EndsCleanlyAtTheEndOfItsInput) {
    // The keys come from a second pane; closing it ends the program's input
    // while its screen stays on.
    TmuxSession keyboard(80, 25, {"sleep", "600"});
    const std::string keyboardTty = keyboard.display("#{pane_tty}");
    ProgramInPane pane({.program = BUTTONDEMO_PATH, .input = keyboardTty});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const pid_t pid = *pane.pid();
    keyboard.killServer();
    EXPECT_EQ(pane.waitForStatus(), 1) << pane.stateFile("stderr");
    expectTerminalRestored(pane, pid);
}

TEST(ButtonDemo, StopsOnCtrlZWithTheTerminalRestoredAndRepaintsWholeOnFg) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH});
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    const pid_t pid = *pane.pid();
    pane.tmux().sendKeys({"C-z"});
    ASSERT_TRUE(pane.waitUntilStopped());
    EXPECT_EQ(pane.stateFile("stty.stopped"), pane.stateFile("stty.before"));
    EXPECT_EQ(pane.tmux().display("#{cursor_flag} #{wrap_flag} #{mouse_any_flag}"), "1 1 0");

    pane.typeLine("");  // the pane clears its screen, then fg
    ASSERT_TRUE(pane.waitForScreen(showsButton)) << "not repainted after fg";
    expectButtonColours(pane.screen());
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag}"), "1") << "mouse reporting on again";
    pane.tmux().typeText("x");
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    expectTerminalRestored(pane, pid);
}

// --- Window size ----------------------------------------------------------------

bool showsSizeNotice(const Screen& screen, const std::string& size) {
    return screen.contains("needs a window of 80 x 25") &&
           screen.contains("This window has " + size + ".");
}

TEST(ButtonDemo, ShowsTheSizeNoticeWhileTheWindowIsTooSmallAndGoesOnOnceItIsNot) {
    ProgramInPane pane({.program = BUTTONDEMO_PATH, .rows = 24});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return showsSizeNotice(s, "80 x 24"); }));
    pane.tmux().resize(80, 25);
    ASSERT_TRUE(pane.waitForScreen(showsButton));
    EXPECT_FALSE(showsSizeNotice(pane.screen(), "80 x 24"));

    pane.tmux().resize(50, 12);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return showsSizeNotice(s, "50 x 12"); }));
    pane.tmux().resize(80, 25);
    ASSERT_TRUE(pane.waitForScreen(showsButton)) << "not repainted once large enough";
    expectButtonColours(pane.screen());
    pane.tmux().typeText("x");
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
}

// --- Refusals --------------------------------------------------------------------

struct Refusal {
    std::string name;
    // A bash command line: $0 is the program, $1 a terminal to use where the
    // command does not redirect; standard error is what the test reads.
    std::string command;
    std::string message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithOneErrorLineStatusOneAndTheTerminalUntouched) {
    TmuxSession session(80, 25, {"sleep", "600"});
    const std::string tty = session.display("#{pane_tty}");
    const std::string settingsBefore = runCommand({"stty", "-F", tty, "-g"}).out;
    const CommandResult result =
        runCommand({"bash", "-c", GetParam().command, BUTTONDEMO_PATH, tty});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, GetParam().message);
    EXPECT_EQ(runCommand({"stty", "-F", tty, "-g"}).out, settingsBefore);
    EXPECT_FALSE(session.capture().contains("OK"));
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, Refused,
    ::testing::Values(
        Refusal{"InputFromDevNull", R"(exec "$0" </dev/null 2>&1 >"$1")",
                "buttondemo: standard input is not a terminal (it is /dev/null); run it in an "
                "80x25 terminal\n"},
        Refusal{"OutputToAPipe",
                R"({ "$0" <"$1" 2>&3 | cat >/dev/null; exit "${PIPESTATUS[0]}"; } 3>&1)",
                "buttondemo: standard output is not a terminal (it is a pipe); run it in an "
                "80x25 terminal\n"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
}  // namespace tui::e2e
