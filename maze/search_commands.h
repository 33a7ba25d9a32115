// The three commands that run the path search and show its result: Start
// search on the current maze, the built-in demo maze, and Another way, which
// exchanges start and target first. Each shows the grid in the maze window
// and waits for a key before it takes the window away again.
#pragma once

#include <array>

#include <tui/window.h>

#include "maze_grid.h"

namespace mazewalk {

// The built-in 8 x 8 maze of the demo, row by row; its start is (0, 0) and
// its target (7, 7).
inline constexpr int DEMO_SIZE = 8;
extern const std::array<std::array<CellCode, DEMO_SIZE>, DEMO_SIZE> demoMaze;

// The window around the grid, placed from the maze's size: its frame lies two
// cells away from the grid on every side, with a shadow. Not shown yet.
tui::Window makeMazeWindow();

// Searches the current maze from the start to the target: the walker walks,
// the way is painted or "No way." is said, and a key closes the window. The
// maze is left as it was found. Without a maze it says "Labirint's not exist";
// a start or target that is a wall or lies outside the grid is refused.
void startSearchCommand();

// Replaces the maze with the demo maze, start (0, 0) and target (7, 7), and
// searches it.
void demoCommand();

// Exchanges the start and the target for good and searches again.
void anotherWayCommand();

}  // namespace mazewalk
