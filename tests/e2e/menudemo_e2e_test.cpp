// menudemo in a real terminal emulator, worked by the mouse: clicks sent as
// the terminal reports them, and mouse reporting off again however the
// program ends or stops.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

// The bar's labels on row 1: Brax 1-4, Unda 6-9, Sorp 11-14, Halvern 16-22;
// the highlight is dark gray behind the entry, the rest green.
bool highlighted(const Screen& screen, int column) {
    return screen.at(column, 1).background == Colour::ansi(8);
}

bool showsBar(const Screen& screen) {
    return screen.text(1).find("Halvern") != std::string::npos;
}

TEST(Menudemo, AClickMovesTheHighlightAndTheWheelWalksTheBar) {
    ProgramInPane pane({.program = MENUDEMO_PATH});
    ASSERT_TRUE(pane.waitForScreen(showsBar));
    EXPECT_TRUE(highlighted(pane.screen(), 2));
    pane.tmux().click(12, 1);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return highlighted(s, 12); }))
        << "the highlight did not move to Sorp";
    EXPECT_FALSE(highlighted(pane.screen(), 2));
    pane.tmux().typeText("\x1b[<65;40;12M");  // the wheel towards the user: Right
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return highlighted(s, 20); }))
        << "the wheel did not move the highlight to Halvern";
    pane.tmux().click(40, 12);  // on the tiles: nothing
    pane.tmux().click(7, 1);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return highlighted(s, 7); }));
    EXPECT_FALSE(highlighted(pane.screen(), 20));
    pane.tmux().click(40, 12, 2);
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
}

TEST(Menudemo, WithNoMouseTheTerminalKeepsTheMouse) {
    ProgramInPane pane({.program = MENUDEMO_PATH, .arguments = {"--no-mouse"}});
    ASSERT_TRUE(pane.waitForScreen(showsBar));
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag}"), "0");
    pane.tmux().sendKeys({"Escape"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
}

// How a run ends, and the status the pane's shell sees.
struct Ending {
    std::string name;
    std::function<void(ProgramInPane& pane, pid_t pid)> end;
    int status;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class MouseReportingOff : public ::testing::TestWithParam<Ending> {};

TEST_P(MouseReportingOff, WhicheverWayTheProgramEnds) {
    ProgramInPane pane({.program = MENUDEMO_PATH});
    ASSERT_TRUE(pane.waitForScreen(showsBar));
    const std::optional<pid_t> pid = pane.pid();
    ASSERT_TRUE(pid);
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag} #{mouse_sgr_flag}"), "1 1");
    GetParam().end(pane, *pid);
    EXPECT_EQ(pane.waitForStatus(), GetParam().status) << pane.stateFile("stderr");
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
    EXPECT_EQ(pane.stateFile("stty.after"), pane.stateFile("stty.before"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MouseReportingOff,
    ::testing::Values(
        Ending{"Esc", [](ProgramInPane& pane, pid_t) { pane.tmux().sendKeys({"Escape"}); }, 0},
        Ending{"RightClick", [](ProgramInPane& pane, pid_t) { pane.tmux().click(5, 20, 2); }, 0},
        Ending{"CtrlC", [](ProgramInPane& pane, pid_t) { pane.tmux().sendKeys({"C-c"}); },
               128 + SIGINT},
        Ending{"CtrlBackslash", [](ProgramInPane& pane, pid_t) { pane.tmux().sendKeys({"C-\\"}); },
               128 + SIGQUIT},
        Ending{"Sigterm", [](ProgramInPane&, pid_t pid) { kill(pid, SIGTERM); }, 128 + SIGTERM},
        Ending{"Sighup", [](ProgramInPane&, pid_t pid) { kill(pid, SIGHUP); }, 128 + SIGHUP},
        // Stopped, the terminal is the shell's, mouse reporting off; after fg it
        // is on again until Esc.
        Ending{"CtrlZThenFg",
               [](ProgramInPane& pane, pid_t) {
                   pane.tmux().sendKeys({"C-z"});
                   ASSERT_TRUE(pane.waitUntilStopped());
                   EXPECT_EQ(pane.tmux().display("#{mouse_any_flag}"), "0") << "while stopped";
                   pane.typeLine("");
                   ASSERT_TRUE(pane.waitForScreen(showsBar)) << "not repainted after fg";
                   EXPECT_TRUE(eventually([&] {
                       return pane.tmux().display("#{mouse_any_flag}") == "1";
                   })) << "mouse reporting not on again after fg";
                   pane.tmux().sendKeys({"Escape"});
               },
               0}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

// The keys come from a second pane; closing it ends the program's input
// while its screen, where mouse reporting was on, stays.
TEST(MouseReportingOff, WhenTheInputEnds) {
    TmuxSession keyboard(80, 25, {"sleep", "600"});
    ProgramInPane pane({.program = MENUDEMO_PATH, .input = keyboard.display("#{pane_tty}")});
    ASSERT_TRUE(pane.waitForScreen(showsBar));
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag}"), "1");
    keyboard.killServer();
    EXPECT_EQ(pane.waitForStatus(), 1) << pane.stateFile("stderr");
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
}

}  // namespace
}  // namespace tui::e2e
