/*
 * Checks how the maze grid is kept in memory and drawn on a text screen. The tests work on the
 * global program state: they set cell codes or positions in it, call the maze functions and
 * compare cells or screen contents. A maze cell is one screen row high and two columns wide, and
 * the grid is centred, so its place on the screen depends on the size of the maze. A maze
 * therefore has to be created before anything is painted.
 */
#include "maze_grid.h"

#include <gtest/gtest.h>

#include <tui/headless_console.h>
#include <tui/printers.h>

namespace mazewalk {
namespace {

using tui::HeadlessConsole;
using Screen = tui::HeadlessConsole;
using tui::PrintableCell;

// The program state is global, so it is reset before each test and again after it, which keeps the
// values of one test out of the next.
class MazeGrid : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
    HeadlessConsole console;
};

TEST_F(MazeGrid, ProgramStartsWithNoMazeAndTheSlowWalker) {
    // These fields first get values other than their defaults, so that the reset has something to
    // undo.
    program.maze.exists = 1;
    program.startRow = 4;
    program.walkerColumn = 3;
    program.stepDelayMs = 0;
    program.wayFound = 1;
    resetProgramState();
    EXPECT_EQ(program.maze.exists, 0);
    EXPECT_EQ(program.maze.rows, 0);
    EXPECT_EQ(program.maze.columns, 0);
    EXPECT_EQ(program.startRow, 0);
    EXPECT_EQ(program.walkerColumn, 0);
    EXPECT_EQ(program.stepDelayMs, 500);
    EXPECT_EQ(program.wayFound, 0);
}

TEST_F(MazeGrid, CreateOnAnExistingMazeFreesTheNewAreaAndLeavesTheRestAlone) {
    createMaze(program.maze, 5, 6);
    EXPECT_EQ(program.maze.exists, 1);
    program.maze.cells[1][1] = WALL;
    program.maze.cells[4][5] = WALL;
    // Only the 3x4 area is freed. The wall at row 1, column 1 lies inside it and goes; the one at
    // row 4, column 5 lies outside and stays.
    createMaze(program.maze, 3, 4);
    EXPECT_EQ(program.maze.exists, 1);
    EXPECT_EQ(program.maze.rows, 3);
    EXPECT_EQ(program.maze.columns, 4);
    EXPECT_EQ(program.maze.cells[1][1], FREE);
    EXPECT_EQ(program.maze.cells[4][5], WALL) << "outside the new size";
}

TEST_F(MazeGrid, ClearRemovesWallsAndResetKeepsThemButForgetsVisits) {
    createMaze(program.maze, 2, 3);
    auto& cells = program.maze.cells;
    // A reset frees the used cells that are not walls, here two codes with the top bit set, while
    // clearing frees the wall too.
    const CellCode codes[3] = {WALL, static_cast<CellCode>(0x8001), static_cast<CellCode>(0x8007)};
    for (int column = 0; column < 3; ++column)
        cells[0][column] = codes[column];
    cells[2][0] = 0x1234;  // outside the size in use

    resetMaze(program.maze);
    EXPECT_EQ(cells[0][0], WALL);
    EXPECT_EQ(cells[0][1], FREE);
    EXPECT_EQ(cells[0][2], FREE);
    EXPECT_EQ(cells[2][0], 0x1234);

    clearMaze(program.maze);
    EXPECT_EQ(cells[0][0], FREE);
    EXPECT_EQ(cells[2][0], 0x1234);
}

// Expected first and last screen rows and columns of the grid, both ends included.
struct Placement {
    std::int16_t rows;
    std::int16_t columns;
    int top, bottom, left, right;
};

TEST_F(MazeGrid, GridIsCentredOnTheScreen) {
    // The first row is (25 - rows) / 2 rounded down and the first column is 40 - columns. So 7x5
    // starts at row 9, column 35 and ends at 9 + 6 = 15 and 35 + 9 = 44.
    const Placement placements[] = {
        {2, 2, 11, 12, 38, 41},
        {20, 30, 2, 21, 10, 69},
        {8, 8, 8, 15, 32, 47},
        {7, 5, 9, 15, 35, 44},
    };
    for (const Placement& expected : placements) {
        // A new console gives each size its own blank screen, so the 20x30 grid cannot show around
        // the 8x8 one.
        HeadlessConsole screen;
        createMaze(program.maze, expected.rows, expected.columns);
        paintMaze();
        for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
            for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
                const bool inGrid = row >= expected.top && row <= expected.bottom &&
                                    column >= expected.left && column <= expected.right;
                ASSERT_EQ(PrintableCell{Screen::cell(column, row)},
                          inGrid ? PrintableCell{0x1020} : PrintableCell{0x0720})
                    << expected.rows << "x" << expected.columns << " at " << column << "," << row;
            }
        }
    }
}

TEST_F(MazeGrid, PaintMazeShowsOnlyExactWallsAsWalls) {
    createMaze(program.maze, 1, 5);
    // The codes 0, -2 and 0x8003 must look like free cells. The 1x5 grid begins at row 12, column
    // 35, and each code fills two of the ten screen cells.
    const CellCode codes[5] = {WALL, FREE, static_cast<CellCode>(0x8003), 0, -2};
    for (int column = 0; column < 5; ++column)
        program.maze.cells[0][column] = codes[column];
    paintMaze();
    const tui::ScreenCell expected[10] = {0x42B2, 0x42B2, 0x1020, 0x1020, 0x1020,
                                          0x1020, 0x1020, 0x1020, 0x1020, 0x1020};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(PrintableCell{Screen::cell(35 + column, 12)}, PrintableCell{expected[column]});
}

struct CellPicture {
    CellCode code;
    std::uint8_t cursor;
    tui::ScreenCell picture;
};

TEST_F(MazeGrid, EditCellPicturesFollowTheCursorFlagAndTheCode) {
    // The last case shows that a cursor value of 2 counts like 1, and that code 7 looks like a
    // free cell.
    const CellPicture cases[] = {
        {WALL, 1, 0x82B2}, {FREE, 1, 0x8020}, {WALL, 0, 0x42B2}, {FREE, 0, 0x1020}, {7, 2, 0x8020},
    };
    createMaze(program.maze, 4, 4);
    for (const CellPicture& c : cases) {
        program.maze.cells[2][3] = c.code;
        // A 4x4 grid starts at row 10, column 36, so maze row 2, column 3 lies at screen row 12,
        // columns 42 and 43.
        paintEditCell(2, 3, c.cursor);
        EXPECT_EQ(PrintableCell{Screen::cell(42, 12)}, PrintableCell{c.picture})
            << c.code << " cursor " << int{c.cursor};
        EXPECT_EQ(PrintableCell{Screen::cell(43, 12)}, PrintableCell{c.picture});
    }
    // The grid as a whole was not painted, so the neighbours must still be blank.
    EXPECT_EQ(PrintableCell{Screen::cell(41, 12)}, PrintableCell{0x0720});
    EXPECT_EQ(PrintableCell{Screen::cell(44, 12)}, PrintableCell{0x0720});
}

TEST_F(MazeGrid, WalkerLeavesTrailButTheStartKeepsItsMarker) {
    createMaze(program.maze, 3, 3);  // top 11, left 37
    paintMaze();
    program.startRow = 0;
    program.startColumn = 1;
    // With 1 as the last argument the walker is put on the start, here row 0, column 1, and both
    // the start and the given cell get a marker in their left half.
    moveWalker(2, 2, 1);
    EXPECT_EQ(PrintableCell{Screen::cell(39, 11)}, PrintableCell{0x1CF9});
    EXPECT_EQ(PrintableCell{Screen::cell(40, 11)}, PrintableCell{0x1020});
    EXPECT_EQ(PrintableCell{Screen::cell(41, 13)}, PrintableCell{0x1CF9});
    EXPECT_EQ(program.walkerRow, 0);
    EXPECT_EQ(program.walkerColumn, 1);

    paintWayCell(1, 1);  // a second half that a step must not touch
    moveWalker(1, 1, 0);
    EXPECT_EQ(PrintableCell{Screen::cell(39, 11)}, PrintableCell{0x1CF9})
        << "the start keeps its marker";
    EXPECT_EQ(PrintableCell{Screen::cell(39, 12)}, PrintableCell{0x1E01});
    EXPECT_EQ(PrintableCell{Screen::cell(40, 12)}, PrintableCell{0xE020});
    // With 0 the walker steps to the given cell. The left half of the cell it leaves, at column
    // 39, changes from 0x1E01 to the trail picture 0x1EF9.
    moveWalker(1, 0, 0);
    EXPECT_EQ(PrintableCell{Screen::cell(39, 12)}, PrintableCell{0x1EF9});
    EXPECT_EQ(PrintableCell{Screen::cell(37, 12)}, PrintableCell{0x1E01});
    EXPECT_EQ(PrintableCell{Screen::cell(38, 12)}, PrintableCell{0x1020});
    EXPECT_EQ(program.walkerRow, 1);
    EXPECT_EQ(program.walkerColumn, 0);
}

TEST_F(MazeGrid, WayCellCoversBothHalves) {
    createMaze(program.maze, 20, 30);
    // The last cell of the largest maze lies at column 10 + 29 * 2 = 68 and row 2 + 19 = 21, the
    // far corner of the grid.
    paintWayCell(19, 29);
    EXPECT_EQ(PrintableCell{Screen::cell(68, 21)}, PrintableCell{0xE020});
    EXPECT_EQ(PrintableCell{Screen::cell(69, 21)}, PrintableCell{0xE020});
    EXPECT_EQ(PrintableCell{Screen::cell(67, 21)}, PrintableCell{0x0720});
}

}  // namespace
}  // namespace mazewalk
