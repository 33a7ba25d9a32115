// The two searches of the built-in demo maze that the search tests check
// against: the demo itself, and Another way right after it.
#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include <tui/headless_console.h>

#include "maze_grid.h"

namespace mazewalk::testing {

struct MazeCell {
    int row;
    int column;
    bool operator==(const MazeCell&) const = default;
    bool operator<(const MazeCell& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

inline std::ostream& operator<<(std::ostream& out, const MazeCell& cell) {
    return out << "(" << cell.row << ", " << cell.column << ")";
}

struct DemoWalk {
    MazeCell start;
    MazeCell target;
    std::vector<MazeCell> walk;  // every entered cell, in order
    std::vector<int> steps;      // the step number each entered cell ends with
    std::vector<MazeCell> way;   // the painted way, target first
};

inline const DemoWalk DEMO_WALK = {
    {0, 0},
    {7, 7},
    {{0, 1},
     {1, 1},
     {1, 2},
     {1, 3},
     {1, 4},
     {2, 4},
     {2, 5},
     {3, 5},
     {3, 6},
     {3, 7},
     {4, 7},
     {5, 7},
     {6, 7},
     {7, 7}},
    {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {{7, 7},
     {6, 7},
     {5, 7},
     {4, 7},
     {3, 7},
     {3, 6},
     {3, 5},
     {2, 5},
     {2, 4},
     {1, 4},
     {1, 3},
     {1, 2},
     {1, 1},
     {0, 1},
     {0, 0}},
};

// Cell (5, 1) is entered with 13 and renumbered 11 at once from (6, 1).
inline const DemoWalk ANOTHER_WAY_WALK = {
    {7, 7},
    {0, 0},
    {{6, 7}, {6, 6}, {6, 5}, {6, 4}, {7, 4}, {7, 3}, {7, 2}, {7, 1}, {6, 1},
     {6, 0}, {5, 0}, {4, 0}, {3, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {4, 4},
     {3, 4}, {2, 4}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {0, 1}, {0, 0}},
    {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
     11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {5, 3}, {5, 2},
     {5, 1}, {6, 1}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {7, 7}},
};

// The way in the order the screen is read: row by row, left to right.
inline std::vector<MazeCell> inScreenOrder(std::vector<MazeCell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The maze cells whose two screen cells both show the way picture, in screen order.
inline std::vector<MazeCell> cellsShowingTheWay() {
    std::vector<MazeCell> cells;
    for (int row = 0; row < program.maze.rows; ++row) {
        for (int column = 0; column < program.maze.columns; ++column) {
            const int x = screenColumnOf(static_cast<std::int16_t>(column));
            const int y = screenRowOf(static_cast<std::int16_t>(row));
            if (tui::readCell(x, y) == 0xE020 && tui::readCell(x + 1, y) == 0xE020) {
                cells.push_back({row, column});
            }
        }
    }
    return cells;
}

}  // namespace mazewalk::testing
