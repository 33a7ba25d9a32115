// The one maze of the program, its cell codes, the start, target and walker
// cells, and how the grid is drawn straight into the screen's cells.
//
// Every maze command works on the same ProgramState, `program`. The grid is
// centred on the 80 x 25 screen; each maze cell is two screen cells wide and
// one high. Only rows 0 to rows - 1 and columns 0 to columns - 1 are in use;
// the other elements of `cells` keep whatever they last held.
#pragma once

#include <array>
#include <cstdint>

#include <tui/console.h>

namespace mazewalk {

// Cell codes. A cell is a wall when its code is exactly WALL; every other code
// counts as free. A visited cell holds VISITED_FLAG plus its step number
// (1 and up); visited codes are negative as signed values and exist only while
// a search runs.
using CellCode = std::int16_t;
inline constexpr CellCode WALL = -1;
inline constexpr CellCode FREE = 5000;
inline constexpr std::uint16_t VISITED_FLAG = 0x8000;

inline constexpr int MAX_ROWS = 20;
inline constexpr int MAX_COLUMNS = 30;

// The grid record. A maze exists once it has been defined (margins command,
// demo or a loaded file) and then stays defined for the rest of the run.
struct Maze {
    std::int16_t columns = 0;
    std::int16_t rows = 0;
    std::array<std::array<CellCode, MAX_COLUMNS>, MAX_ROWS> cells{};
    std::uint16_t exists = 0;
};

// Everything the maze commands share: the maze, the start and target cells,
// the cell where the walker was drawn last, and the search's two globals
// (see path_search.h).
struct ProgramState {
    Maze maze;
    std::int16_t startRow = 0;
    std::int16_t startColumn = 0;
    std::int16_t targetRow = 0;
    std::int16_t targetColumn = 0;
    std::int16_t walkerRow = 0;
    std::int16_t walkerColumn = 0;
    // Set to 1 when the walker enters the target; the search unwinds then.
    std::uint16_t wayFound = 0;
    // The walker's pause after each entered cell, in milliseconds.
    std::uint16_t stepDelayMs = 500;
};

// The one program state.
extern ProgramState program;

// Puts every field of `program` back to its value at program start: no maze,
// all positions (0, 0), wayFound 0, stepDelayMs 500. The main program calls it
// first; tests call it between cases.
void resetProgramState();

// --- The grid ---------------------------------------------------------------

// Gives the maze the size rows x columns (the caller keeps it within MAX_ROWS
// x MAX_COLUMNS), makes every cell in use FREE and marks the maze as existing.
void createMaze(Maze& maze, std::int16_t rows, std::int16_t columns);
// Every cell in use becomes FREE: all walls disappear.
void clearMaze(Maze& maze);
// Every cell in use that is not a wall becomes FREE: visited codes go, walls stay.
void resetMaze(Maze& maze);
// Marks the maze as no longer existing.
void dropMaze(Maze& maze);

// The cell at (row, column) of `program.maze`; the caller keeps it within
// MAX_ROWS x MAX_COLUMNS.
inline CellCode& cellAt(std::int16_t row, std::int16_t column) {
    return program.maze.cells[row][column];
}

// True when (row, column) lies inside the grid in use of `program.maze`.
bool insideGrid(std::int16_t row, std::int16_t column);
// True when (row, column) is the start cell.
bool isStartCell(std::int16_t row, std::int16_t column);

// --- Screen placement ---------------------------------------------------------

// The screen row of maze row 0: (25 - rows) halved, rounded down.
int gridTop();
// The screen column of the first half of maze column 0: 40 - columns.
int gridLeft();
// The screen row and the first of the two screen columns of a maze cell.
int screenRowOf(std::int16_t row);
int screenColumnOf(std::int16_t column);

// --- Cell pictures (whole ScreenCells) -----------------------------------------

namespace pictures {
inline constexpr tui::ScreenCell WALL_CELL = 0x42B2;    // green dark shade on red
inline constexpr tui::ScreenCell FREE_CELL = 0x1020;    // blue blank
inline constexpr tui::ScreenCell CURSOR_WALL = 0x82B2;  // blinking green shade on black
inline constexpr tui::ScreenCell CURSOR_FREE = 0x8020;  // black blank
inline constexpr tui::ScreenCell MARKER = 0x1CF9;       // light red bullet on blue
inline constexpr tui::ScreenCell WALKER = 0x1E01;       // yellow smiley on blue
inline constexpr tui::ScreenCell TRAIL = 0x1EF9;        // yellow bullet on blue
inline constexpr tui::ScreenCell WAY_CELL = 0xE020;     // brown blank
}  // namespace pictures

// --- Painting -----------------------------------------------------------------

// Paints every cell in use, row by row: walls as walls, every other code free.
void paintMaze();
// Paints both halves of a cell with the editor's cursor picture (cursor
// nonzero) or its normal picture, each chosen by whether the cell is a wall.
void paintEditCell(std::int16_t row, std::int16_t column, std::uint8_t cursor);
// With first nonzero: marks the start cell and (row, column) with the marker
// and puts the walker on the start. With first 0: one step of the walker to
// (row, column); the cell it leaves shows the trail, except the start cell,
// which keeps its marker. Only the first half of a cell is written by a step.
void moveWalker(std::int16_t row, std::int16_t column, std::uint8_t first);
// Paints both halves of a cell as part of the found way.
void paintWayCell(std::int16_t row, std::int16_t column);

}  // namespace mazewalk
