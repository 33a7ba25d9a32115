/*
 * Holds the shared program state and draws it: the grid functions change cell codes, the placement
 * functions turn maze coordinates into screen coordinates, and the painting functions write
 * pictures there. All painting goes through paintHalf, so the two-columns-per-cell layout is
 * applied in one place. Placement is computed from the current maze size at each call, so the size
 * must be set before anything is painted.
 */
#include "maze_grid.h"

namespace mazewalk {

ProgramState program;

void resetProgramState() {
    // This also sets the cells to 0, which is neither WALL nor FREE; createMaze later fills those
    // it puts in use.
    program = ProgramState{};
}

namespace {

template <typename Change>
void forEachCellInUse(Maze& maze, Change change) {
    for (int row = 0; row < maze.rows; ++row) {
        for (int column = 0; column < maze.columns; ++column)
            change(maze.cells[row][column]);
    }
}

enum class Half { First = 0, Second = 1 };

// The screen cell of one half of a maze cell.
void paintHalf(std::int16_t row, std::int16_t column, Half half, tui::ScreenCell picture) {
    tui::writeCell(screenColumnOf(column) + static_cast<int>(half), screenRowOf(row), picture);
}

void paintBothHalves(std::int16_t row, std::int16_t column, tui::ScreenCell picture) {
    paintHalf(row, column, Half::First, picture);
    paintHalf(row, column, Half::Second, picture);
}

void paintFirstHalf(std::int16_t row, std::int16_t column, tui::ScreenCell picture) {
    paintHalf(row, column, Half::First, picture);
}

void markEndpoint(std::int16_t row, std::int16_t column) {
    paintFirstHalf(row, column, pictures::MARKER);
    paintHalf(row, column, Half::Second, pictures::FREE_CELL);
}

void putWalkerOnStart() {
    program.walkerRow = program.startRow;
    program.walkerColumn = program.startColumn;
}

}  // namespace

void createMaze(Maze& maze, std::int16_t rows, std::int16_t columns) {
    if (maze.exists) dropMaze(maze);
    maze.rows = rows;
    maze.columns = columns;
    // clearMaze loops up to the stored rows and columns, so the new size must be in place first.
    clearMaze(maze);
    maze.exists = 1;
}

void clearMaze(Maze& maze) {
    forEachCellInUse(maze, [](CellCode& cell) { cell = FREE; });
}

void resetMaze(Maze& maze) {
    forEachCellInUse(maze, [](CellCode& cell) {
        // Visited codes are negative like WALL, so the test is for the exact code: 0x8005 becomes
        // FREE, 0xFFFF stays.
        if (cell != WALL) cell = FREE;
    });
}

void dropMaze(Maze& maze) {
    maze.exists = 0;
}

bool insideGrid(std::int16_t row, std::int16_t column) {
    return row >= 0 && column >= 0 && row < program.maze.rows && column < program.maze.columns;
}

bool isStartCell(std::int16_t row, std::int16_t column) {
    return row == program.startRow && column == program.startColumn;
}

int gridTop() {
    // With 8 rows the grid starts at 17 >> 1 = 8, with 20 rows at 5 >> 1 = 2.
    return (25 - program.maze.rows) >> 1;
}

int gridLeft() {
    return 40 - program.maze.columns;
}

int screenRowOf(std::int16_t row) {
    return gridTop() + row;
}

int screenColumnOf(std::int16_t column) {
    // With 8 columns gridLeft is 32, so maze column 3 takes screen columns 38 and 39.
    return gridLeft() + 2 * column;
}

void paintMaze() {
    for (std::int16_t row = 0; row < program.maze.rows; ++row) {
        for (std::int16_t column = 0; column < program.maze.columns; ++column) {
            const bool wall = cellAt(row, column) == WALL;
            paintBothHalves(row, column, wall ? pictures::WALL_CELL : pictures::FREE_CELL);
        }
    }
}

void paintEditCell(std::int16_t row, std::int16_t column, std::uint8_t cursor) {
    const bool wall = cellAt(row, column) == WALL;
    if (cursor) {
        paintBothHalves(row, column, wall ? pictures::CURSOR_WALL : pictures::CURSOR_FREE);
    } else {
        paintBothHalves(row, column, wall ? pictures::WALL_CELL : pictures::FREE_CELL);
    }
}

void moveWalker(std::int16_t row, std::int16_t column, std::uint8_t first) {
    if (first) {
        markEndpoint(program.startRow, program.startColumn);
        markEndpoint(row, column);
        putWalkerOnStart();
        return;
    }
    // The trail needs the old position, so the walker fields change only after it is drawn.
    if (!isStartCell(program.walkerRow, program.walkerColumn)) {
        paintFirstHalf(program.walkerRow, program.walkerColumn, pictures::TRAIL);
    }
    paintFirstHalf(row, column, pictures::WALKER);
    program.walkerRow = row;
    program.walkerColumn = column;
}

void paintWayCell(std::int16_t row, std::int16_t column) {
    paintBothHalves(row, column, pictures::WAY_CELL);
}

}  // namespace mazewalk
