/*
 * Runs the search commands on a HeadlessConsole and checks what they paint, how long they wait,
 * which keys they take and what they leave in the maze. A command runs to its end inside the call,
 * so keys are queued and handlers installed beforehand; the handlers then look at the screen in
 * mid-command, at waits and key reads. Results are compared with the walks of demo_walks.h and
 * with a copy of the desktop taken earlier. Commands and helpers share the global program state,
 * which is therefore reset before a test and between the cases of a table.
 */
#include "search_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "demo_walks.h"
#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace mazewalk {
namespace {

using tui::HeadlessConsole;
using Screen = tui::HeadlessConsole;

using testing::ANOTHER_WAY_WALK;
using testing::cellsShowingTheWay;
using testing::DEMO_WALK;
using testing::DemoWalk;
using Cell = testing::MazeCell;

// The maze cell whose first half shows the given picture, if exactly one does.
std::optional<Cell> cellShowing(tui::ScreenCell picture) {
    std::optional<Cell> found;
    for (int row = 0; row < program.maze.rows; ++row) {
        for (int column = 0; column < program.maze.columns; ++column) {
            if (Screen::cell(screenColumnOf(column), screenRowOf(row)) != picture) continue;
            // A second match ends the scan with an empty result, so a caller sees a doubled
            // picture and a missing one alike.
            if (found) return std::nullopt;
            found = Cell{row, column};
        }
    }
    return found;
}

// Goes through an unsigned 16-bit value and drops the top bit, so a cell gives the same number
// whether or not that bit is set.
int stepNumberOf(Cell cell) {
    return static_cast<std::uint16_t>(program.maze.cells[cell.row][cell.column]) & 0x7FFF;
}

// True once a search has cleaned up after itself: a step number left in any cell would make it
// false.
bool onlyWallsAndFreeCells() {
    for (int row = 0; row < program.maze.rows; ++row) {
        for (int column = 0; column < program.maze.columns; ++column) {
            const CellCode code = program.maze.cells[row][column];
            if (code != WALL && code != FREE) return false;
        }
    }
    return true;
}

// What the console showed during one search command.
struct Recording {
    std::vector<Cell> walk;          // the walker's cell at every wait of a step
    // One entry shorter than walk, since nothing has been entered before the first wait.
    std::vector<int> previousSteps;  // the step number of the cell entered before, at each wait
    std::vector<Cell> way;           // the way cells at the closing key
    std::vector<std::string> texts;  // row 12 at every key read
};

class SearchCommands : public ::testing::Test {
  protected:
    // The copy of the desktop is taken after painting and before any command, so that a test can
    // tell whether a closed window put back every cell.
    void SetUp() override {
        resetProgramState();
        tui::paintDesktop();
        desktop = tui::screenCells();
    }
    void TearDown() override { resetProgramState(); }

    // Records the screen at every wait of stepDelayMs and at every key read.
    void record() {
        console.onWait([this](std::uint16_t milliseconds) {
            // Waits of any other length are not steps and must not add to the walk.
            if (milliseconds != program.stepDelayMs) return;
            const std::optional<Cell> walker = cellShowing(0x1E01);
            // A failed assertion leaves only this handler: the wait records nothing and the
            // command runs on, so the comparison of the walks fails as well.
            ASSERT_TRUE(walker) << "one walker at every step";
            if (!recording.walk.empty()) {
                // Read one step late on purpose. At the demo's second wait the walker is on (1,
                // 1), and the number taken is that of (0, 1), which is 2.
                recording.previousSteps.push_back(stepNumberOf(recording.walk.back()));
            }
            recording.walk.push_back(*walker);
        });
        console.onKeyRead([this](std::size_t) {
            recording.texts.push_back(Screen::rowText(12, 20, 60));
            // Overwritten at every read, so what remains is the way as it stood at the last key.
            recording.way = cellsShowingTheWay();
        });
    }

    HeadlessConsole console;
    tui::ScreenArray desktop{};
    Recording recording;
};

// At each step's wait the cell entered before shows its final number: the
// shortening pass has already run on it. The target is entered last.
void expectWalk(const Recording& recording, const DemoWalk& expected) {
    EXPECT_EQ(recording.walk, expected.walk);
    // The target's own number is never recorded because no step follows it: the demo's 14 entered
    // cells give 13 numbers, 2 to 14.
    const std::vector<int> stepsBeforeTheTarget(expected.steps.begin(), expected.steps.end() - 1);
    EXPECT_EQ(recording.previousSteps, stepsBeforeTheTarget);
    // The expected way is listed from the target back, while the screen is scanned row by row, so
    // it is sorted first.
    EXPECT_EQ(recording.way, testing::inScreenOrder(expected.way));
}

TEST_F(SearchCommands, DemoWalksPaintsTheWayAndLeavesTheMazeAsFound) {
    record();
    console.pressKeys("Enter");
    demoCommand();
    expectWalk(recording, DEMO_WALK);
    // The list holds every wait of the command: one of 500 for each of the 14 entered cells and
    // none besides.
    EXPECT_EQ(console.waits(), std::vector<std::uint16_t>(14, 500));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(program.wayFound, 1);
    EXPECT_TRUE(onlyWallsAndFreeCells());
    for (int row = 0; row < DEMO_SIZE; ++row) {
        for (int column = 0; column < DEMO_SIZE; ++column) {
            EXPECT_EQ(program.maze.cells[row][column], demoMaze[row][column]);
        }
    }
    EXPECT_EQ(tui::screenCells(), desktop) << "the window restores what lay beneath";
}

// A code of 0 is no key: the walk and the way stay on the screen until a real
// key closes the maze window.
TEST_F(SearchCommands, ClosingKeyReadsPastCodesOfZero) {
    std::vector<std::vector<Cell>> waysAtEachRead;
    // Three codes are queued, so three reads are expected, and the whole way must still be visible
    // at each, the two zeros included.
    console.onKeyRead([&](std::size_t) { waysAtEachRead.push_back(cellsShowingTheWay()); });
    console.pressKey(0);
    console.pressKey(0);
    console.pressKeys("Enter");
    demoCommand();
    const std::vector<Cell> way = testing::inScreenOrder(DEMO_WALK.way);
    EXPECT_EQ(waysAtEachRead, (std::vector<std::vector<Cell>>(3, way)));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(tui::screenCells(), desktop);
}

TEST_F(SearchCommands, AnotherWayAfterTheDemoSearchesBackAndStaysExchanged) {
    // One Enter for each of the three commands below, each closing its own maze window.
    console.pressKeys("Enter Enter Enter");
    demoCommand();
    // Installed only now, so that the steps of the demo do not get into the recording.
    record();
    anotherWayCommand();
    expectWalk(recording, ANOTHER_WAY_WALK);
    EXPECT_EQ(program.startRow, 7);
    EXPECT_EQ(program.startColumn, 7);
    EXPECT_EQ(program.targetRow, 0);
    EXPECT_EQ(program.targetColumn, 0);
    EXPECT_TRUE(onlyWallsAndFreeCells());

    // The handlers reach the recording through the fixture, so emptying it is enough and they go
    // on filling it during the next search.
    recording = Recording{};
    startSearchCommand();
    EXPECT_EQ(recording.walk, ANOTHER_WAY_WALK.walk) << "the exchange stays in force";
}

TEST_F(SearchCommands, DemoScreenShowsMarkersTrailAndWalkerAtEveryStep) {
    std::vector<std::string> rowZero;
    // Eight maze cells of two columns each fill screen columns 32 to 47.
    console.onWait([&](std::uint16_t) { rowZero.push_back(Screen::rowText(8, 32, 47)); });
    std::vector<std::uint8_t> endpointAttributes;
    std::optional<tui::CursorPosition> cursor;
    console.onKeyRead([&](std::size_t) {
        endpointAttributes = Screen::rowAttributes(8, 32, 33);
        // The target (7, 7) lies at row 8 + 7 = 15 and column 32 + 2 * 7 = 46, and takes two
        // columns like the start.
        for (const std::uint8_t attribute : Screen::rowAttributes(15, 46, 47)) {
            endpointAttributes.push_back(attribute);
        }
        cursor = Screen::cursor();
    });
    console.pressKeys("Enter");
    demoCommand();
    ASSERT_EQ(rowZero.size(), 14u);
    // row 0 of the grid on screen row 8 from column 32: walls show 178, the
    // start its marker 249, the walker 1, the trail 249
    EXPECT_EQ(rowZero[0], std::string("\xF9 \x01 \xB2\xB2\xB2\xB2      \xB2\xB2"));
    // The walker has gone down to (1, 1), so row 0 keeps only the trail it left on (0, 1).
    EXPECT_EQ(rowZero[1], std::string("\xF9 \xF9 \xB2\xB2\xB2\xB2      \xB2\xB2"));
    EXPECT_EQ(endpointAttributes, (std::vector<std::uint8_t>{0xE0, 0xE0, 0xE0, 0xE0}))
        << "start and target are painted as part of the way";
    EXPECT_EQ(cursor, (tui::CursorPosition{0, 9}));
}

TEST_F(SearchCommands, TheMazeWindowFramesTheGrid) {
    struct Case {
        std::int16_t rows, columns;
        int left, top, right, bottom;
    };
    // The window is 2 * columns + 4 wide and rows + 4 high, centred on the screen. For 8 by 8 that
    // is 20 by 12: columns 30 to 49, rows 6 to 17, with the grid starting at (32, 8).
    const Case cases[] = {{2, 2, 36, 9, 43, 14}, {20, 30, 8, 0, 71, 23}, {8, 8, 30, 6, 49, 17}};
    for (const Case& c : cases) {
        resetProgramState();
        createMaze(program.maze, c.rows, c.columns);
        program.targetRow = static_cast<std::int16_t>(c.rows - 1);
        program.targetColumn = static_cast<std::int16_t>(c.columns - 1);
        // The steps are not looked at here, only the frame at the closing key.
        program.stepDelayMs = 0;
        std::vector<tui::ScreenCell> corners;
        console.onKeyRead([&](std::size_t) {
            corners = {Screen::cell(c.left, c.top), Screen::cell(c.right, c.bottom),
                       Screen::cell(c.left + 1, c.top + 1), Screen::cell(c.left + 2, c.top + 2)};
        });
        console.pressKeys("Esc");
        startSearchCommand();
        // Stays empty if no key was read, so the size is asserted before the elements are used.
        ASSERT_EQ(corners.size(), 4u) << c.rows << "x" << c.columns;
        EXPECT_EQ(corners[0], 0x03C9) << c.rows << "x" << c.columns;
        EXPECT_EQ(corners[1], 0x03BC) << c.rows << "x" << c.columns;
        EXPECT_EQ(corners[2], 0x42B0) << "the window's interior between frame and grid";
        EXPECT_EQ(corners[3], 0xE020) << "the start, painted as part of the way";
        EXPECT_EQ(tui::screenCells(), desktop);
    }
}

TEST_F(SearchCommands, RefusalsAndNoWayAreSaidInABox) {
    struct Case {
        const char* name;
        bool demo;
        int startRow, startColumn, targetRow, targetColumn;
        std::vector<std::string> texts;  // row 12 at each key read
        std::size_t steps;
    };
    const std::string blank(41, ' ');
    auto boxRow = [](const std::string& message) {
        std::string row = "\xBA" + std::string(39, ' ') + "\xBA";
        // The row covers screen columns 20 to 60. "No way." has 7 characters, so it starts at
        // index 21 - 3 = 18, which is column 38.
        row.replace(21 - message.size() / 2, message.size(), message);
        return row;
    };
    // A refusal reads one key, for its box. "No way." reads two, one for the box and one for the
    // maze window behind it, where row 12 has no box border and is noted as empty.
    const Case cases[] = {
        {"no maze", false, 0, 0, 7, 7, {boxRow("Labirint's not exist")}, 0},
        {"start on the target", true, 0, 1, 0, 1, {boxRow("No way."), ""}, 0},
        {"start is a wall", true, 0, 2, 7, 7, {boxRow("Start or target is not a free cell!")}, 0},
        {"target outside", true, 0, 0, 8, 0, {boxRow("Start or target is not a free cell!")}, 0},
        {"target walled in", true, 0, 0, 7, 7, {boxRow("No way."), ""}, 39},
    };
    for (const Case& c : cases) {
        resetProgramState();
        // A console of its own for each case, because a refusal leaves one of the two keys unread
        // and it must not reach the next case.
        HeadlessConsole screen;
        tui::paintDesktop();
        const tui::ScreenArray before = tui::screenCells();
        if (c.demo) {
            createMaze(program.maze, DEMO_SIZE, DEMO_SIZE);
            for (int row = 0; row < DEMO_SIZE; ++row) {
                for (int column = 0; column < DEMO_SIZE; ++column) {
                    program.maze.cells[row][column] = demoMaze[row][column];
                }
            }
        }
        // Only the walled-in case expects steps. The demo's way enters (7, 7) from (6, 7), the
        // cell closed here.
        if (c.steps > 0) program.maze.cells[6][7] = WALL;  // shuts the target in
        // Copied after the extra wall is set, so the comparison at the end covers it too.
        const Maze maze = program.maze;
        program.startRow = static_cast<std::int16_t>(c.startRow);
        program.startColumn = static_cast<std::int16_t>(c.startColumn);
        program.targetRow = static_cast<std::int16_t>(c.targetRow);
        program.targetColumn = static_cast<std::int16_t>(c.targetColumn);
        std::vector<std::string> texts;
        screen.onKeyRead([&](std::size_t) {
            const std::string row = Screen::rowText(12, 20, 60);
            texts.push_back(row.find('\xBA') == 0 ? row : "");
        });
        std::size_t steps = 0;
        // Adds one for each wait of 500, the length shared by the steps and the pressed button.
        screen.onWait([&](std::uint16_t milliseconds) { steps += milliseconds == 500; });
        screen.pressKeys("Esc Esc");
        startSearchCommand();
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(steps, c.steps + 1) << c.name << ": the steps and the button's pressed look";
        EXPECT_EQ(screen.keysLeft(), 2 - c.texts.size()) << c.name;
        EXPECT_EQ(tui::screenCells(), before) << c.name;
        EXPECT_EQ(program.maze.cells, maze.cells) << c.name;
    }
}

TEST_F(SearchCommands, AnotherWayWithoutAMazeStillExchanges) {
    program.targetRow = 3;
    program.targetColumn = 4;
    // There is no maze after the reset, so a single key for the refusal box is enough; the
    // exchange must happen all the same.
    console.pressKeys("Enter");
    anotherWayCommand();
    EXPECT_EQ(program.startRow, 3);
    EXPECT_EQ(program.startColumn, 4);
    EXPECT_EQ(program.targetRow, 0);
    EXPECT_EQ(program.targetColumn, 0);
    EXPECT_EQ(console.keysLeft(), 0u) << "the box took the key";
}

// The walk and the way stay until a key or a click closes the maze window.
TEST(SearchCommandsMouse, AClickAnywhereClosesTheMazeAsAKeyDoes) {
    using namespace tui::testing;
    // Starts from a fresh state and a freshly painted desktop, so that a run with the mouse and a
    // run with keys can be compared.
    const auto run = [] {
        resetProgramState();
        tui::paintDesktop();
        demoCommand();
    };
    // The first click falls inside the maze window, the next two in screen corners outside it. The
    // wheel is paired with no key, as it must not close the window.
    expectMouseAsKeys(
        {
            {"on the way", click(40, 12), pressed("x")},
            {"far from the maze", click(0, 24), pressed("x")},
            {"right click", rightClick(79, 0), pressed("x")},
            {"the wheel", then(wheelUp(), wheelDown()), std::nullopt},
        },
        run);
}
}  // namespace
}  // namespace mazewalk
