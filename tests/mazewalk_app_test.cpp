#include "mazewalk_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "maze_grid.h"
#include "mouse_fixtures.h"

namespace mazewalk {
namespace {

using tui::HeadlessConsole;

constexpr std::uint8_t HIGHLIGHT = 0x8B;  // light cyan on dark gray

struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

class MazewalkApp : public ::testing::Test {
  protected:
    void SetUp() override {
        tui::paintDesktop();
        desktop = tui::screenCells();
        console.onKeyRead([this](std::size_t) { shots.push_back(tui::screenCells()); });
    }
    void TearDown() override { resetProgramState(); }

    // Runs the program on the keys; it must end with the last of them.
    void runOn(const char* keys) {
        console.pressKeys(keys);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // The screen as it was when the program read the key at this position.
    const tui::ScreenArray& shot(std::size_t key) const { return shots.at(key); }

    static tui::ScreenCell cellIn(const tui::ScreenArray& cells, int column, int row) {
        return cells[row * tui::SCREEN_COLUMNS + column];
    }
    static std::uint8_t characterIn(const tui::ScreenArray& cells, int column, int row) {
        return tui::cellCharacter(cellIn(cells, column, row));
    }
    static std::string textIn(const tui::ScreenArray& cells, int row, int first, int length) {
        std::string text;
        for (int column = first; column < first + length; ++column) {
            text += static_cast<char>(characterIn(cells, column, row));
        }
        return text;
    }
    // The four corners of a single-line box.
    static void expectBox(const tui::ScreenArray& cells, Box box) {
        EXPECT_EQ(characterIn(cells, box.left, box.top), 0xDA);
        EXPECT_EQ(characterIn(cells, box.right, box.top), 0xBF);
        EXPECT_EQ(characterIn(cells, box.left, box.bottom), 0xC0);
        EXPECT_EQ(characterIn(cells, box.right, box.bottom), 0xD9);
    }
    bool showsDesktopAt(const tui::ScreenArray& cells, int column, int row) const {
        return cellIn(cells, column, row) == cellIn(desktop, column, row);
    }

    HeadlessConsole console;
    tui::ScreenArray desktop{};
    std::vector<tui::ScreenArray> shots;
};

TEST_F(MazewalkApp, StartsFreshAndEscOnTheBarAtOnceClearsTheScreenAndEnds) {
    createMaze(program.maze, 3, 3);
    program.stepDelayMs = 0;
    program.targetRow = 2;
    runOn("Esc");
    EXPECT_EQ(program.maze.exists, 0);
    EXPECT_EQ(program.stepDelayMs, 500);
    EXPECT_EQ(program.targetRow, 0);
    const tui::ScreenCell blank = tui::makeCell(' ', tui::textAttribute());
    EXPECT_TRUE(std::all_of(tui::screenCells().begin(), tui::screenCells().end(),
                            [&](tui::ScreenCell cell) { return cell == blank; }));
    // The bar ran over the desktop.
    EXPECT_TRUE(showsDesktopAt(shot(0), 40, 12));
    EXPECT_FALSE(showsDesktopAt(shot(0), 1, 1));
}

// --- The menu tree -----------------------------------------------------------------

struct MenuCase {
    const char* name;
    const char* openingKeys;
    std::size_t keyCount;  // the keys in openingKeys
    const char* closingKeys;
    Box box;
    bool vertical;  // labels one per row, else side by side on the bar's row
    std::vector<std::string> labels;
    friend std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.name; }
};

class MenuTree : public MazewalkApp, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTree, OpensWhereItIsPlacedWithItsEntries) {
    const MenuCase& c = GetParam();
    runOn((std::string(c.openingKeys) + " " + c.closingKeys).c_str());
    const tui::ScreenArray& open = shot(c.keyCount);
    expectBox(open, c.box);
    std::string bar;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        if (c.vertical) {
            EXPECT_EQ(textIn(open, c.box.top + 1 + static_cast<int>(i), c.box.left + 1,
                             static_cast<int>(c.labels[i].size())),
                      c.labels[i]);
        } else {
            bar += (i == 0 ? "" : "\xB0") + c.labels[i];  // the bar's fill between labels
        }
    }
    if (!c.vertical) {
        EXPECT_EQ(textIn(open, c.box.top + 1, c.box.left + 1, 25), bar);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuTree,
    ::testing::Values(
        MenuCase{"Bar", "", 0, "Esc", {1, 1, 27, 3}, false, {"Demo", "Design", "Options", "About"}},
        MenuCase{"Design",
                 "Right Enter",
                 2,
                 "Esc Esc",
                 {1, 10, 34, 15},
                 true,
                 {"Start search", "Define margins of a new labirint",
                  "Define walls of current labirint", "Clear the labirint"}},
        MenuCase{"Options",
                 "Right Right Enter",
                 3,
                 "Esc Esc",
                 {1, 10, 22, 14},
                 true,
                 {"Searching speed", "Another way", "File funktions"}},
        MenuCase{"File",
                 "Right Right Enter Down Down Enter",
                 6,
                 "Esc Esc Esc",
                 {3, 13, 24, 16},
                 true,
                 {"Load", "Save"}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(MazewalkApp, CommandLeavesItsPullDownMenuOpenOnItsEntry) {
    // "Clear the labirint" without a maze: its message, then back in Design.
    runOn("Right Enter Down Down Down Enter Space Esc Esc");
    const tui::ScreenArray& afterCommand = shot(7);
    expectBox(afterCommand, {1, 10, 34, 15});
    for (int column = 2; column <= 19; ++column) {
        EXPECT_EQ(tui::cellAttribute(cellIn(afterCommand, column, 14)), HIGHLIGHT) << column;
    }
    EXPECT_NE(textIn(shot(6), 12, 20, 41).find("You must first define a new labirint!"),
              std::string::npos);
    // Esc closed Design alone: the desktop is back under it, the bar still runs.
    EXPECT_TRUE(showsDesktopAt(shot(8), 34, 15));
    EXPECT_EQ(characterIn(shot(8), 1, 1), 0xDA);
}

TEST_F(MazewalkApp, FileMenuOpensOverTheOptionsMenuAndEscReturnsToIt) {
    runOn("Right Right Enter Down Down Enter Esc Esc Esc");
    const tui::ScreenArray& fileOpen = shot(6);
    expectBox(fileOpen, {3, 13, 24, 16});
    EXPECT_EQ(characterIn(fileOpen, 1, 10), 0xDA);  // the Options menu beneath
    const tui::ScreenArray& backInOptions = shot(7);
    expectBox(backInOptions, {1, 10, 22, 14});
    EXPECT_TRUE(showsDesktopAt(backInOptions, 24, 16));
    EXPECT_EQ(tui::cellAttribute(cellIn(backInOptions, 2, 13)), HIGHLIGHT);  // "File funktions"
}

// --- Demo at full speed -------------------------------------------------------------

struct GridCell {
    int row;
    int column;
};

// The way through the demo maze from (0, 0) to (7, 7).
const std::vector<GridCell> DEMO_WAY = {{7, 7}, {6, 7}, {5, 7}, {4, 7}, {3, 7},
                                        {3, 6}, {3, 5}, {2, 5}, {2, 4}, {1, 4},
                                        {1, 3}, {1, 2}, {1, 1}, {0, 1}, {0, 0}};

TEST_F(MazewalkApp, DemoAtSpeedTenShowsThePaintedWayWithoutPauses) {
    // Options, Searching speed 10, back to the bar, Demo; a key closes the maze.
    runOn("Right Right Enter Enter Backspace 1 0 Enter Esc Left Left Enter Space Esc");
    const tui::ScreenArray& demo = shot(12);
    int wayCells = 0;
    for (const tui::ScreenCell cell : demo)
        wayCells += cell == pictures::WAY_CELL ? 1 : 0;
    EXPECT_EQ(wayCells, 2 * static_cast<int>(DEMO_WAY.size()));
    // The demo grid of 8 x 8 lies at rows 8 to 15, from column 32.
    for (const GridCell& cell : DEMO_WAY) {
        EXPECT_EQ(cellIn(demo, 32 + 2 * cell.column, 8 + cell.row), pictures::WAY_CELL);
        EXPECT_EQ(cellIn(demo, 33 + 2 * cell.column, 8 + cell.row), pictures::WAY_CELL);
    }
    const std::vector<std::uint16_t> waits = console.waits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), 0), 14);  // one per entered cell
    EXPECT_EQ(std::count(waits.begin(), waits.end(), 500), 0);
    EXPECT_TRUE(showsDesktopAt(shot(13), 40, 12));  // the maze window is gone
}

// The whole workbench by the mouse. The bar's labels lie on row 2: Demo 2-5,
// Design 7-12, Options 14-20, About 22-26; Design and Options open at (1, 10)
// with their entries from row 11.
TEST(MazewalkAppMouse, TheWorkbenchIsWorkedByClicksAsByKeys) {
    using namespace tui::testing;
    const auto runProgram = [] {
        resetProgramState();
        run();
    };
    const Script end = rightClick(79, 24);
    expectMouseAsKeys(
        {
            {"the demo, its maze closed by a click", then(then(click(3, 2), click(40, 12)), end),
             pressed("Enter x Esc")},
            {"Design's last entry, its notice, then outside Design",
             then(then(click(9, 2), then(click(5, 14), click(0, 0))), then(click(60, 20), end)),
             pressed("Right Enter Up Enter x Esc Esc")},
            {"Design closed by a right click", then(then(click(9, 2), rightClick(5, 12)), end),
             pressed("Right Enter Esc Esc")},
            {"the About pages", then(then(click(24, 2), then(click(1, 1), click(1, 1))), end),
             pressed("Left Enter x x Esc")},
            {"the bar's frame", then(click(1, 1), end), pressed("Esc")},
        },
        runProgram);
}

// A code of 0 is no key for every reader alike: the menus do not click on it,
// the dialogs, the input boxes, the editor and the waits read past it.
TEST(MazewalkAppZeroCodes, ACodeOfZeroBeforeEveryKeyChangesNothing) {
    using namespace tui::testing;
    const std::string keys =
        "Enter x "                              // the demo, its maze closed
        "Right Enter Down Enter "               // Design, Define margins
        "Backspace 3 Enter Backspace 3 Enter "  // three columns, three rows
        "Right Enter Esc Enter Down Enter "     // a wall, the start, the target
        "Esc Esc";
    const auto withZeros = [keys](tui::HeadlessConsole& console) {
        std::size_t start = 0;
        while (start < keys.size()) {
            const std::size_t end = std::min(keys.find(' ', start), keys.size());
            console.pressKey(0);
            console.pressKeys(keys.substr(start, end - start));
            start = end + 1;
        }
    };
    const auto runProgram = [] {
        resetProgramState();
        EXPECT_EQ(run(), 0) << "the program did not end with the keys";
    };
    expectMouseAsKeys({{"zeros before every key", withZeros, pressed(keys)}}, runProgram);
}
}  // namespace
}  // namespace mazewalk
