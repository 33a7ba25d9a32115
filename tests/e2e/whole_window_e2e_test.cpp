// A program on the whole window in a real terminal emulator: it fills the
// pane whatever its size, follows a resize, lines up wide and combined
// characters with the cells, shows the size notice below its minimum, and
// gives the shell's screen back when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

PaneRun wholeWindow(int columns, int rows) {
    PaneRun run;
    run.program = WHOLE_WINDOW_PATH;
    run.columns = columns;
    run.rows = rows;
    run.screenText = {"the shell's own text"};
    return run;
}

bool showsSize(const Screen& screen) {
    const std::string text =
        "size " + std::to_string(screen.columns()) + "x" + std::to_string(screen.rows());
    return screen.text(screen.rows() - 1, screen.columns() - static_cast<int>(text.size())) == text;
}

TEST(WholeWindow, FillsThePaneAndLinesUpWideAndCombinedCharacters) {
    ProgramInPane program(wholeWindow(120, 40));
    ASSERT_TRUE(program.waitForScreen(showsSize)) << program.screen().text(39);
    // The pane's own text of the row, as tmux holds its cells: the accent on
    // its e, and every letter where the one before left it (a letter drawn
    // over, or a column left between, would show in the text).
    const std::string pane = program.tmux().tmux({"capture-pane", "-p"}).out;
    EXPECT_EQ(pane.substr(0, pane.find('\n')),
              "a\xe6\x9d\x8e"
              "be\xcc\x81"
              "c\xc5\x82"
              "d")
        << "and nothing drawn where the shell left the cursor";
    EXPECT_FALSE(program.screen().contains("the shell's own text")) << "the alternate screen";
}

TEST(WholeWindow, FollowsAResizeAndShowsTheNoticeBelowItsMinimum) {
    ProgramInPane program(wholeWindow(100, 30));
    ASSERT_TRUE(program.waitForScreen(showsSize));
    program.tmux().resize(90, 24);
    EXPECT_TRUE(program.waitForScreen(showsSize)) << program.screen().text(23);
    program.tmux().resize(30, 8);
    EXPECT_TRUE(program.waitForScreen(
        [](const Screen& screen) { return screen.contains("This program needs a window"); }));
    program.tmux().resize(80, 25);
    EXPECT_TRUE(program.waitForScreen(showsSize));
}

TEST(WholeWindow, GivesTheShellItsScreenBackAtItsEnd) {
    ProgramInPane program(wholeWindow(80, 25));
    ASSERT_TRUE(program.waitForScreen(showsSize));
    program.tmux().typeText("q");
    EXPECT_EQ(program.waitForStatus(), 0);
    EXPECT_TRUE(program.waitForScreen(
        [](const Screen& screen) { return screen.contains("the shell's own text"); }));
}

}  // namespace
}  // namespace tui::e2e
