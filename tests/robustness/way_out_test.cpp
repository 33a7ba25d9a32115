// Every way out of mazewalk gives the terminal's cursor back where it was
// when the program started, shown, whatever the program last did with it:
// the program runs through the entry in a child process on a
// pseudo-terminal whose cursor stands at row 11, column 11, and the test
// plays the terminal and the user who sends the signals.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "child_program.h"
#include "mazewalk_app.h"
#include "pty_pair.h"
#include "scripted_terminal.h"

namespace mazewalk {
namespace {

using namespace std::chrono_literals;
using tui::testing::ChildProgram;
using tui::testing::describeStatus;
using tui::testing::nameOf;
using tui::testing::PtyPair;
using tui::testing::ScriptedTerminal;
using tui::testing::VirtualTerminal;

constexpr int START_COLUMN = 10;
constexpr int START_ROW = 10;
constexpr std::string_view RESTORED = "\x1b[0m\x1b[?25h\x1b[?7h";
constexpr std::string_view RIGHT = "\x1b[C";
constexpr std::string_view LEFT = "\x1b[D";
constexpr std::string_view ENTER = "\r";
constexpr std::string_view ESC = "\x1b";
constexpr std::string_view BACKSPACE = "\x7f";

bool shows(const VirtualTerminal& vt, std::u32string_view text) {
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        std::u32string line;
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column)
            line += vt.cell(column, row).codePoint;
        if (line.find(text) != std::u32string::npos) return true;
    }
    return false;
}

std::size_t timesIn(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class Workbench {
  public:
    Workbench()
        : child_(pty_, run, ChildProgram::Mouse::Off),
          terminal_(pty_.master(), {false, true, true, true}, START_COLUMN, START_ROW) {}

    ChildProgram& child() { return child_; }

    bool waitFor(const std::function<bool(const VirtualTerminal&)>& look) {
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (terminal_.inspect(look)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    bool waitForText(std::u32string_view text) {
        return waitFor([&](const VirtualTerminal& vt) { return shows(vt, text); });
    }
    bool waitWhileShown(std::u32string_view text) {
        return waitFor([&](const VirtualTerminal& vt) { return !shows(vt, text); });
    }
    void type(std::string_view keys) { pty_.type(keys); }

    // The speed box of Options, from the bar with Demo highlighted, and back.
    void setFullSpeed() {
        ASSERT_TRUE(waitForText(U"Options"));
        type(std::string(RIGHT) + std::string(RIGHT) + std::string(ENTER));
        ASSERT_TRUE(waitForText(U"Searching speed"));
        type(ENTER);
        ASSERT_TRUE(waitForText(U"Enter searching speed:"));
        type(std::string(BACKSPACE) + "10" + std::string(ENTER));
        ASSERT_TRUE(waitWhileShown(U"Enter searching speed:"));
        type(ESC);
        ASSERT_TRUE(waitWhileShown(U"Searching speed"));
        type(std::string(LEFT) + std::string(LEFT));
    }

    // Waits until the terminal has taken the restore for the count-th time.
    void expectCursorGivenBack(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + 2s;
        while (timesIn(terminal_.receivedUntil(RESTORED), RESTORED) < count &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        terminal_.inspect([&](const VirtualTerminal& vt) {
            EXPECT_TRUE(vt.cursorVisible());
            EXPECT_EQ(vt.cursorColumn(), START_COLUMN);
            EXPECT_EQ(vt.cursorRow(), START_ROW);
        });
    }

  private:
    PtyPair pty_;
    ChildProgram child_;
    ScriptedTerminal terminal_;
};

// Where the program stands when the signal comes.
enum class Moment { OnTheBar, MidWalk, AfterTheWay };

struct WayOut {
    const char* name;
    Moment moment;
    int signal;
};

void PrintTo(const WayOut& c, std::ostream* out) {
    *out << c.name;
}

// Brings the workbench to the moment: on the bar the cursor was never
// placed; a walk placed it at the top left corner, and the painted way below
// the maze, on row 10.
void bringTo(Workbench& workbench, Moment moment) {
    ASSERT_TRUE(workbench.waitForText(U"Options"));
    if (moment == Moment::OnTheBar) return;
    if (moment == Moment::AfterTheWay) workbench.setFullSpeed();
    workbench.type(ENTER);
    if (moment == Moment::MidWalk) {
        ASSERT_TRUE(workbench.waitForText(U"\u263A")) << "the walker never showed";
        return;
    }
    ASSERT_TRUE(workbench.waitFor([](const VirtualTerminal& vt) {
        return vt.cursorColumn() == 0 && vt.cursorRow() == 9 && vt.cursorVisible();
    })) << "the way was never painted";
}

class EndingWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(EndingWayOut, GivesTheCursorBackWhereTheTerminalHadIt) {
    Workbench workbench;
    bringTo(workbench, GetParam().moment);
    workbench.child().send(GetParam().signal);
    const std::optional<int> status = workbench.child().status(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(describeStatus(*status), "ended by " + nameOf(GetParam().signal));
    workbench.expectCursorGivenBack(1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingWayOut,
                         ::testing::Values(WayOut{"InterruptOnTheBar", Moment::OnTheBar, SIGINT},
                                           WayOut{"InterruptMidWalk", Moment::MidWalk, SIGINT},
                                           WayOut{"TerminateMidWalk", Moment::MidWalk, SIGTERM},
                                           WayOut{"HangUpMidWalk", Moment::MidWalk, SIGHUP},
                                           WayOut{"InterruptAfterTheWay", Moment::AfterTheWay,
                                                  SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-Z hands the terminal back with the cursor where the shell had it; the
// end after fg does the same.
TEST(StopWayOut, GivesTheCursorBackWhileStoppedAndAgainAtTheEnd) {
    Workbench workbench;
    bringTo(workbench, Moment::MidWalk);
    workbench.child().send(SIGTSTP);
    const std::optional<int> stopped = workbench.child().status(5s, WUNTRACED);
    ASSERT_TRUE(stopped) << "neither stopped nor ended";
    EXPECT_EQ(describeStatus(*stopped), "stopped by TSTP");
    workbench.expectCursorGivenBack(1);
    workbench.child().send(SIGCONT);
    ASSERT_TRUE(workbench.waitForText(U"\u263A")) << "not repainted";
    workbench.child().send(SIGTERM);
    const std::optional<int> ended = workbench.child().status(5s);
    ASSERT_TRUE(ended) << "still running";
    EXPECT_EQ(describeStatus(*ended), "ended by TERM");
    workbench.expectCursorGivenBack(2);
}

}  // namespace
}  // namespace mazewalk
