/*
 * Tests the maze search: the order in which cells are entered, the step numbers left in them and
 * the way painted afterwards. A test builds program.maze, sets the endpoints and calls searchWay,
 * or calls descend directly after marking the start itself. The search reports each entered cell
 * to a callback, either recordEntry, which appends to the shared list entered, or animateWalker,
 * which draws. Since the maze and the list are global, loops that run several cases clear the list
 * and rebuild the maze each time.
 */
#include "path_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <tui/headless_console.h>

#include "demo_walks.h"

namespace mazewalk {
namespace {

using Screen = tui::HeadlessConsole;

using Cell = testing::MazeCell;

// Global because the callback receives only a row and a column and has no place for a pointer to a
// list.
std::vector<Cell> entered;

void recordEntry(std::int16_t row, std::int16_t column) {
    entered.push_back({row, column});
}

// '#' is a wall, anything else a free cell.
void buildMaze(std::initializer_list<std::string_view> picture) {
    // The first line sets the width, so the lines of a picture must all be equally long. Only
    // walls are written; the free cells stay as createMaze leaves them.
    createMaze(program.maze, static_cast<std::int16_t>(picture.size()),
               static_cast<std::int16_t>(picture.begin()->size()));
    int row = 0;
    for (const std::string_view line : picture) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] == '#') program.maze.cells[row][column] = WALL;
        }
        ++row;
    }
}

void buildOpenMaze(std::int16_t rows, std::int16_t columns, std::initializer_list<Cell> walls) {
    createMaze(program.maze, rows, columns);
    for (const Cell& wall : walls)
        program.maze.cells[wall.row][wall.column] = WALL;
}

void setEndpoints(Cell start, Cell target) {
    program.startRow = start.row;
    program.startColumn = start.column;
    program.targetRow = target.row;
    program.targetColumn = target.column;
}

int stepAt(Cell cell) {
    // The upper bit marks a visit and the lower 15 bits hold the step number, so 0x8001 is a
    // visited cell with step 1. An unvisited cell fails the test, but the function still returns a
    // number.
    const auto code = static_cast<std::uint16_t>(program.maze.cells[cell.row][cell.column]);
    EXPECT_TRUE(code & VISITED_FLAG) << cell << " is not visited";
    return code & 0x7FFF;
}

std::size_t visitedCount() {
    std::size_t count = 0;
    for (std::int16_t row = 0; row < program.maze.rows; ++row) {
        for (std::int16_t column = 0; column < program.maze.columns; ++column) {
            const CellCode code = program.maze.cells[row][column];
            // Walls are ruled out before the flag is looked at, so their code can't count as a
            // visit whatever bits it has.
            if (code != WALL && (static_cast<std::uint16_t>(code) & VISITED_FLAG)) ++count;
        }
    }
    return count;
}

bool adjacent(Cell a, Cell b) {
    // True for cells that share a side: a diagonal neighbour has distance 2, and the same cell 0.
    return std::abs(a.row - b.row) + std::abs(a.column - b.column) == 1;
}

class PathSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        entered.clear();
        // 600 is 20 * 30, the largest grid used here, so the list does not have to grow during a
        // walk.
        entered.reserve(600);
    }
    void TearDown() override { resetProgramState(); }
    tui::HeadlessConsole console;
};

const std::initializer_list<std::string_view> DEMO = {
    "..##...#", "#....#..", "##.#..#.", ".#.#....", ".##..##.", "....##..", "..##....", "#....##.",
};

TEST_F(PathSearch, WorkedExamplesOnTheDemoMaze) {
    for (const testing::DemoWalk& example : {testing::DEMO_WALK, testing::ANOTHER_WAY_WALK}) {
        SCOPED_TRACE(::testing::Message() << "from " << example.start);
        // The first walk leaves its marks in the maze and its cells in the list, so both are
        // cleared before the second.
        resetProgramState();
        entered.clear();
        buildMaze(DEMO);
        setEndpoints(example.start, example.target);
        ASSERT_TRUE(searchEndpointsUsable());
        EXPECT_TRUE(searchWay(recordEntry));
        EXPECT_EQ(entered, example.walk);
        std::vector<int> steps;
        // Cells the search turned back from keep their visit mark and number, so each entered cell
        // can be read afterwards.
        for (const Cell cell : entered)
            steps.push_back(stepAt(cell));
        EXPECT_EQ(steps, example.steps);
        // The way is listed from the target back to the start: the first cell has the highest
        // step, equal to the length of the way, and the last has step 1.
        for (std::size_t i = 0; i < example.way.size(); ++i) {
            EXPECT_EQ(stepAt(example.way[i]), static_cast<int>(example.way.size() - i));
        }
        // The maze must be on the screen first, as the trace is then checked by what the screen
        // shows.
        paintMaze();
        traceWay();
        EXPECT_EQ(testing::cellsShowingTheWay(), testing::inScreenOrder(example.way));
        EXPECT_EQ(Screen::cursor(), (tui::CursorPosition{0, 9}));
    }
}

// A plus of free cells around (2, 2) in a 5 x 5 grid; the target is one of
// the walls, so the walk enters the four arms in the order it tries them.
TEST_F(PathSearch, DirectionsTowardsTheTargetComeFirst) {
    struct Case {
        Cell target;
        std::vector<Cell> arms;
    };
    const Cell up{1, 2}, down{3, 2}, left{2, 1}, right{2, 3};
    // Towards the target comes first, sideways before up or down when both lead there; the
    // opposite directions follow in the same order. For a target at (4, 0) that gives left, down,
    // right, up. When the target is straight ahead, the direction away from it comes last.
    const Case cases[] = {
        {{4, 4}, {right, down, left, up}}, {{4, 0}, {left, down, right, up}},
        {{0, 4}, {right, up, left, down}}, {{0, 0}, {left, up, right, down}},
        {{2, 4}, {right, down, up, left}}, {{2, 0}, {left, down, up, right}},
        {{4, 2}, {down, right, left, up}}, {{0, 2}, {up, right, left, down}},
    };
    for (const Case& c : cases) {
        entered.clear();
        buildMaze({"#####", "##.##", "#...#", "##.##", "#####"});
        setEndpoints({2, 2}, c.target);
        // descend is called without searchWay, so the start has to be marked as visited with step
        // 1 by hand. Otherwise the walk could step from an arm back into the centre. The 2 passed
        // on is the next step number.
        program.maze.cells[2][2] = static_cast<CellCode>(0x8001);
        descend(2, 2, 2, recordEntry);
        EXPECT_EQ(entered, c.arms) << "target " << c.target;
        EXPECT_EQ(program.wayFound, 0);
    }
}

TEST_F(PathSearch, EdgeCasesOfTheWalk) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> maze;
        Cell start, target;
        bool found;
        std::vector<Cell> walk;
    };
    // In the walled-in maze the walk reaches (2, 2), finds no way on, returns to (2, 1) and only
    // then enters (2, 0). Going back is not reported, so these two entries are not neighbours. A
    // start on its own target counts as not found, with nothing entered.
    const Case cases[] = {
        {"start on the target", {"...", "...", "..."}, {1, 1}, {1, 1}, false, {}},
        {"target next to the start", {"...", "...", "..."}, {1, 1}, {1, 2}, true, {{1, 2}}},
        {"target walled in",
         {"..#.", "#.#.", "...#"},
         {0, 0},
         {0, 3},
         false,
         {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        entered.clear();
        buildMaze(c.maze);
        setEndpoints(c.start, c.target);
        EXPECT_EQ(searchWay(recordEntry), c.found) << c.name;
        EXPECT_EQ(entered, c.walk) << c.name;
        if (c.found) {
            // The start has step 1, so a target beside it gets 2.
            EXPECT_EQ(stepAt(c.target), 2) << c.name;
        }
    }
}

TEST_F(PathSearch, WalkerMovesAndWaitsOncePerEnteredCell) {
    buildMaze({"...", "#.#", "..."});
    setEndpoints({0, 0}, {2, 0});
    program.stepDelayMs = 300;
    paintMaze();
    moveWalker(program.targetRow, program.targetColumn, 1);
    std::vector<std::string> rowsAtWaits;
    // Keeps what the screen shows at each wait; the lengths of the waits are checked separately
    // below.
    console.onWait([&](std::uint16_t) { rowsAtWaits.push_back(Screen::rowText(12, 37, 42)); });
    // top 11, left 37: row 1 of the maze is screen row 12
    EXPECT_TRUE(searchWay(animateWalker));
    // Four cells are entered, (0, 1), (1, 1), (2, 1) and (2, 0), with one wait for each. The wait
    // comes after the walker is drawn, so the second picture shows it on (1, 1).
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{300, 300, 300, 300}));
    ASSERT_EQ(rowsAtWaits.size(), 4u);
    EXPECT_EQ(rowsAtWaits[0], std::string("\xB2\xB2  \xB2\xB2")) << "walker still on row 0";
    EXPECT_EQ(rowsAtWaits[1], std::string("\xB2\xB2\x01 \xB2\xB2"));
    // A maze cell takes two screen columns: (0, 1) is at column 37 + 2 * 1 = 39 on row 11.
    EXPECT_EQ(Screen::cell(39, 11), 0x1EF9) << "trail on (0, 1)";
    EXPECT_EQ(Screen::cell(37, 11), 0x1CF9) << "start keeps its marker";
    EXPECT_EQ(Screen::cell(37, 13), 0x1E01) << "walker on the target";
}

TEST_F(PathSearch, NoDelayWhenTheWalkerRunsAtFullSpeed) {
    buildMaze({"....", "...."});
    setEndpoints({0, 0}, {1, 3});
    program.stepDelayMs = 0;
    EXPECT_TRUE(searchWay(animateWalker));
    // The wait is still called for each cell, with 0 ms, so the four entries appear but no time
    // passes.
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(console.elapsedMs(), 0u);
}

// The walk through a full 20 x 30 grid is one long chain of levels: every
// entered cell lies next to the one entered before, so nothing was returned
// from, and the number of levels is one more than the number of entries.
TEST_F(PathSearch, DeepestWalksKeepTheirOrderAndNumbering) {
    struct Case {
        const char* name;
        std::initializer_list<Cell> walls;
        Cell start, target;
        bool found;
        std::size_t entries;
    };
    // The open grid takes the shortest way, 19 + 29 = 48 entries. In the second case 600 cells
    // less two walls, the start and the unreachable target leave 596. In the third the target is
    // itself the only wall, so 598 cells remain besides the start.
    const Case cases[] = {
        {"open grid", {}, {0, 0}, {19, 29}, true, 48},
        {"target walled in", {{0, 1}, {1, 0}}, {19, 29}, {0, 0}, false, 596},
        {"every other cell entered", {{0, 15}}, {0, 0}, {0, 15}, false, 598},
    };
    for (const Case& c : cases) {
        resetProgramState();
        entered.clear();
        buildOpenMaze(20, 30, c.walls);
        setEndpoints(c.start, c.target);
        program.maze.cells[c.start.row][c.start.column] = static_cast<CellCode>(0x8001);
        descend(c.start.row, c.start.column, 2, recordEntry);
        EXPECT_EQ(program.wayFound != 0, c.found) << c.name;
        ASSERT_EQ(entered.size(), c.entries) << c.name;
        EXPECT_TRUE(adjacent(c.start, entered.front())) << c.name;
        for (std::size_t i = 1; i < entered.size(); ++i) {
            ASSERT_TRUE(adjacent(entered[i - 1], entered[i])) << c.name << " entry " << i;
        }
        // The start is marked but never reported, hence the + 1. A cell entered twice would add an
        // entry without adding a visited cell.
        EXPECT_EQ(visitedCount(), c.entries + 1) << c.name << ": a cell entered twice";
    }
}

// Corridors along the even rows, joined at alternate ends by a gap in the
// wall rows between them: the way is 309 cells long, and the trace follows it
// all the way back to the start.
TEST_F(PathSearch, SerpentineWayIsTracedBackToTheStart) {
    createMaze(program.maze, 20, 30);
    for (int row = 1; row < 18; row += 2) {
        // Rows 1, 5, 9, 13 and 17 open at the right end, rows 3, 7, 11 and 15 at the left. Ten
        // corridors of 30 cells and nine gaps make the 309 cells of the way.
        const int gap = row % 4 == 1 ? 29 : 0;
        for (int column = 0; column < 30; ++column) {
            if (column != gap) program.maze.cells[row][column] = WALL;
        }
    }
    setEndpoints({0, 0}, {18, 0});
    paintMaze();
    EXPECT_TRUE(searchWay(recordEntry));
    // One less than the way, because the start is not reported as entered.
    EXPECT_EQ(entered.size(), 308u);
    EXPECT_EQ(stepAt({18, 0}), 309);
    traceWay();
    const std::vector<Cell> way = testing::cellsShowingTheWay();
    EXPECT_EQ(way.size(), 309u);
    // The cells come in screen order, so the start at the top left is the first of them.
    EXPECT_EQ(way.front(), (Cell{0, 0}));
    // Resetting has to clear the visit marks that the search left behind.
    resetMaze(program.maze);
    EXPECT_EQ(visitedCount(), 0u);
}

TEST_F(PathSearch, EndpointsMustBeFreeCellsInsideTheGrid) {
    struct Case {
        Cell start, target;
        bool usable;
    };
    // Refused are walls, such as (0, 1), and cells outside the 3 x 4 grid on any side, so row 3,
    // column 4 and -1 all fail. A start equal to the target is accepted here, although searchWay
    // then finds no way.
    const Case cases[] = {
        {{0, 0}, {2, 3}, true},   {{0, 1}, {2, 3}, false}, {{0, 0}, {2, 2}, false},
        {{3, 0}, {2, 3}, false},  {{0, 0}, {2, 4}, false}, {{-1, 0}, {2, 3}, false},
        {{0, 0}, {0, -1}, false}, {{1, 1}, {1, 1}, true},
    };
    buildMaze({".#..", "....", "..#."});
    for (const Case& c : cases) {
        setEndpoints(c.start, c.target);
        EXPECT_EQ(searchEndpointsUsable(), c.usable) << c.start << " " << c.target;
    }
}

}  // namespace
}  // namespace mazewalk
