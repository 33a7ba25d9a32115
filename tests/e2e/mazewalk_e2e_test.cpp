// mazewalk in a real terminal emulator: the demo walked at full speed, the
// way back, a window shrunk during a walk, a saved maze loaded again, and the
// terminal as it was afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

// The 8 x 8 demo grid lies at rows 8 to 15, each maze cell two screen cells
// wide from column 32.
using GridCell = std::pair<int, int>;  // row, column
constexpr int GRID_TOP = 8;
constexpr int GRID_LEFT = 32;
constexpr int GRID_SIZE = 8;

// From (0, 0) to (7, 7) through the demo maze, and back with start and target
// exchanged.
const std::set<GridCell> WAY_THERE = {{7, 7}, {6, 7}, {5, 7}, {4, 7}, {3, 7},
                                      {3, 6}, {3, 5}, {2, 5}, {2, 4}, {1, 4},
                                      {1, 3}, {1, 2}, {1, 1}, {0, 1}, {0, 0}};
const std::set<GridCell> WAY_BACK = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4},
                                     {4, 4}, {4, 3}, {5, 3}, {5, 2}, {5, 1}, {6, 1}, {7, 1}, {7, 2},
                                     {7, 3}, {7, 4}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {7, 7}};

// The demo maze as its file holds it: rows, columns, then 1 for a wall and 2
// for a free cell.
const std::vector<unsigned char> DEMO_FILE = {8, 8, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1, 2,
                                              2, 1, 1, 2, 1, 2, 2, 1, 2, 2, 1, 2, 1, 2, 2, 2, 2,
                                              2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2,
                                              2, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 1, 2};

// Free cells are blue, walls red, in either colour mode of the terminal.
bool freeOrWall(const Colour& background) {
    return background == Colour::ansi(4) || background == Colour::ansi(1) ||
           background == Colour::rgb(0x00, 0x00, 0xAA) ||
           background == Colour::rgb(0xAA, 0x00, 0x00);
}

// The grid cells painted as the way: those whose two halves are neither free
// nor wall.
std::set<GridCell> paintedWay(const Screen& screen) {
    std::set<GridCell> way;
    for (int row = 0; row < GRID_SIZE; ++row) {
        for (int column = 0; column < GRID_SIZE; ++column) {
            const int left = GRID_LEFT + 2 * column;
            if (!freeOrWall(screen.at(left, GRID_TOP + row).background) &&
                !freeOrWall(screen.at(left + 1, GRID_TOP + row).background)) {
                way.insert({row, column});
            }
        }
    }
    return way;
}

// The maze file the test saves goes when the test ends, however it ends.
struct RemovedAtEnd {
    std::filesystem::path file;
    ~RemovedAtEnd() { std::filesystem::remove(file); }
};

class Mazewalk : public ::testing::Test {
  protected:
    Mazewalk() : pane({.program = MAZEWALK_PATH}) {}

    // Sends keys, then waits until the screen shows the text.
    void keysUntil(const std::vector<std::string>& keys, const std::string& text) {
        pane.tmux().sendKeys(keys);
        ASSERT_TRUE(pane.waitForScreen([&](const Screen& s) { return s.contains(text); }))
            << "no \"" << text << "\" after the keys";
    }
    // Esc, then a wait until the text is gone, so that the next key is not
    // taken for the rest of an escape sequence.
    void escapeUntilGone(const std::string& text) {
        pane.tmux().sendKeys({"Escape"});
        ASSERT_TRUE(pane.waitForScreen([&](const Screen& s) { return !s.contains(text); }))
            << "\"" << text << "\" still there after Esc";
    }
    // Waits for exactly this way on the grid.
    void expectWay(const std::set<GridCell>& way) {
        EXPECT_TRUE(pane.waitForScreen([&](const Screen& s) { return paintedWay(s) == way; }))
            << paintedWay(pane.screen()).size() << " cells painted";
    }
    void waitForBar() {
        ASSERT_TRUE(pane.waitForScreen(
            [](const Screen& s) { return s.text(2).find("Options") != std::string::npos; }));
    }
    // From the bar, highlight on "Demo": the speed set to 10, back on the bar.
    void setFullSpeed() { setSpeed("10"); }
    void setSpeed(const std::string& speed) {
        keysUntil({"Right", "Right", "Enter", "Enter"}, "Enter searching speed:");
        pane.tmux().sendKeys({"BSpace"});
        pane.tmux().typeText(speed);
        pane.tmux().sendKeys({"Enter"});
        ASSERT_TRUE(pane.waitForScreen(
            [](const Screen& s) { return !s.contains("Enter searching speed:"); }));
        escapeUntilGone("Searching speed");
    }
    // Ends the program from its bar with Esc and checks how it leaves.
    void endFromTheBar() {
        const pid_t pid = *pane.pid();
        pane.tmux().sendKeys({"Escape"});
        ASSERT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
        EXPECT_FALSE(pane.screen().contains("Options"));
        EXPECT_EQ(pane.stateFile("stty.after"), pane.stateFile("stty.before"));
        EXPECT_EQ(pane.tmux().display("#{cursor_flag} #{wrap_flag} #{mouse_any_flag}"), "1 1 0")
            << "cursor shown, autowrap on, mouse reporting off";
        // A line typed now is echoed in the terminal's default colours.
        pane.typeLine("echoed-after");
        ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("echoed-after"); }));
        const Screen screen = pane.screen();
        for (int row = 0; row < screen.rows(); ++row) {
            const std::size_t at = screen.text(row).find("echoed-after");
            if (at == std::string::npos) continue;
            EXPECT_EQ(screen.at(static_cast<int>(at), row).foreground, Colour{});
            EXPECT_EQ(screen.at(static_cast<int>(at), row).background, Colour{});
        }
        EXPECT_TRUE(eventually([&] { return !processExists(pid); }));
    }

    ProgramInPane pane;
};

// mazewalk's start-up does not touch the cursor: it stays where the shell
// left it (row 11, column 11), visible, under the menu bar; the final
// clearScreen puts it in the top left corner, where the prompt then goes.
TEST(MazewalkCursor, StaysWhereTheShellLeftItUntilTheProgramPlacesIt) {
    ProgramInPane pane({.program = MAZEWALK_PATH, .screenText = {"\x1b[11;11H"}});
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return s.text(2).find("Options") != std::string::npos; }));
    EXPECT_EQ(pane.tmux().display("#{cursor_x} #{cursor_y} #{cursor_flag}"), "10 10 1");
    pane.tmux().sendKeys({"Escape"});
    ASSERT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_EQ(pane.tmux().display("#{cursor_x} #{cursor_y} #{cursor_flag}"), "0 0 1");
}

TEST_F(Mazewalk, DemoAtFullSpeedShowsTheWayAndAnotherWayTheWayBack) {
    waitForBar();
    setFullSpeed();
    pane.tmux().sendKeys({"Left", "Left", "Enter"});
    expectWay(WAY_THERE);
    pane.tmux().sendKeys({"Space"});
    waitForBar();
    keysUntil({"Right", "Right", "Enter"}, "Another way");
    pane.tmux().sendKeys({"Down", "Enter"});
    expectWay(WAY_BACK);
    pane.tmux().sendKeys({"Space"});
    escapeUntilGone("Another way");
    endFromTheBar();
}

// The window shrinks below 80 x 25 while the walker is on its way: the notice
// shows and stays put while the walk waits (nothing scrolls the pane), and once
// the window is large again the whole screen is back, the walk going on to the
// very same way.
TEST_F(Mazewalk, AWindowShrunkDuringTheWalkLosesNothing) {
    waitForBar();
    setSpeed("8");
    pane.tmux().sendKeys({"Left", "Left", "Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("\u263A"); }))
        << "the walker never showed";
    pane.tmux().resize(60, 20);
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return s.contains("This program needs a window of 80 x 25"); }));
    // tmux itself keeps the lines a shrink cuts off; the program adds none.
    const std::string historyWithTheNotice = pane.tmux().display("#{history_size}");
    const Screen notice = pane.screen();
    usleep(1'200'000);  // six walker steps at speed 8, had the walk gone on
    EXPECT_EQ(pane.tmux().display("#{history_size}"), historyWithTheNotice) << "it scrolled";
    for (int row = 0; row < notice.rows(); ++row) {
        EXPECT_EQ(pane.screen().text(row), notice.text(row)) << "the notice changed on row " << row;
    }

    pane.tmux().resize(80, 25);
    expectWay(WAY_THERE);
    const Screen back = pane.screen();
    EXPECT_FALSE(back.contains("needs a window"));
    EXPECT_NE(back.text(2).find("Demo"), std::string::npos) << "the bar is on its row";
    EXPECT_EQ(
        back.text(GRID_TOP - 2, GRID_LEFT - 2, GRID_LEFT + 2 * GRID_SIZE + 1),
        "\u2554" +
            [] {
                std::string line;
                for (int i = 0; i < 2 * GRID_SIZE + 2; ++i)
                    line += "\u2550";
                return line;
            }() +
            "\u2557")
        << "the maze window's top frame is on its row";
    pane.tmux().sendKeys({"Space"});
    waitForBar();
    endFromTheBar();
}

TEST_F(Mazewalk, SavedDemoMazeLoadsAgainAfterClearing) {
    waitForBar();
    const std::string name = "e2e" + std::to_string(getpid() % 100000) + ".lab";
    setFullSpeed();
    pane.tmux().sendKeys({"Left", "Left", "Enter"});
    expectWay(WAY_THERE);
    pane.tmux().sendKeys({"Space"});

    // Options, File funktions, Save under a name of our own.
    keysUntil({"Right", "Right", "Enter"}, "File funktions");
    keysUntil({"Down", "Down", "Enter"}, "Save");
    keysUntil({"Down", "Enter"}, "Which file save to?");
    pane.tmux().sendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    pane.tmux().typeText(name);
    pane.tmux().sendKeys({"Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("Which file"); }));
    const std::filesystem::path file =
        std::filesystem::read_symlink("/proc/" + std::to_string(*pane.pid()) + "/cwd") / name;
    const RemovedAtEnd removal{file};
    std::ifstream saved(file, std::ios::binary);
    EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(saved), {}), DEMO_FILE);

    // Back to the bar, then Design, Clear the labirint.
    escapeUntilGone("Save");
    escapeUntilGone("File funktions");
    keysUntil({"Left", "Enter"}, "Clear the labirint");
    keysUntil({"Down", "Down", "Down", "Enter"}, "Labirint's cleared.");
    pane.tmux().sendKeys({"Space"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("cleared."); }));
    escapeUntilGone("Clear the labirint");

    // Options, File funktions, Load the saved name.
    keysUntil({"Right", "Enter"}, "File funktions");
    keysUntil({"Down", "Down", "Enter"}, "Load");
    keysUntil({"Enter"}, "Which file to open");
    pane.tmux().sendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    pane.tmux().typeText(name);
    pane.tmux().sendKeys({"Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("Which file"); }));
    EXPECT_FALSE(pane.screen().contains("Not open file"));

    // Design, Start search: the walls are back, so is the way.
    escapeUntilGone("Load");
    escapeUntilGone("File funktions");
    keysUntil({"Left", "Enter"}, "Start search");
    pane.tmux().sendKeys({"Enter"});
    expectWay(WAY_THERE);
    pane.tmux().sendKeys({"Space"});
    escapeUntilGone("Start search");
    endFromTheBar();
}

// The bar's labels lie on row 2 (Design on columns 7 to 12); Design opens
// under it with "Clear the labirint" on row 14.
TEST_F(Mazewalk, IsWorkedByClicksInTheTerminal) {
    waitForBar();
    EXPECT_EQ(pane.tmux().display("#{mouse_any_flag} #{mouse_sgr_flag}"), "1 1")
        << "mouse reporting on, in the SGR form";
    pane.tmux().click(9, 2);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("Start search"); }))
        << "Design did not open";
    pane.tmux().click(40, 20, 2);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("Start search"); }))
        << "the right click did not close Design";

    pane.tmux().click(9, 2);
    ASSERT_TRUE(
        pane.waitForScreen([](const Screen& s) { return s.contains("Clear the labirint"); }));
    pane.tmux().click(5, 14);
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return s.contains("You must first define a new labirint!"); }));
    pane.tmux().click(70, 22);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) {
        return !s.contains("You must first define a new labirint!");
    })) << "the click did not close the message";
    EXPECT_TRUE(pane.screen().contains("Clear the labirint")) << "Design stays open";
    pane.tmux().click(70, 22);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("Start search"); }))
        << "a click outside did not close Design";
    endFromTheBar();
}

}  // namespace
}  // namespace tui::e2e
