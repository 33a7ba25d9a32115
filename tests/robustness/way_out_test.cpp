// Every way out of mazewalk gives the terminal's cursor back where it was
// when the program started, shown, whatever the program last did with it.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include "workbench_on_pty.h"

namespace mazewalk::testing {
namespace {

using tui::testing::describeStatus;
using tui::testing::nameOf;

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
    if (moment == Moment::AfterTheWay) workbench.setSpeed("10");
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

TEST_P(EndingWayOut, GivesTheCursorBackWhereItWas) {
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
}  // namespace mazewalk::testing
