// The commands that create and change the maze: its size, its walls, the
// choice of start and target, and clearing it. The wall editor and the
// choice of start and target expect the maze window to be shown and the grid
// painted.
#pragma once

#include <cstdint>

#include <tui/input_box.h>

namespace mazewalk {

// Which end of the way placeEndpoint chooses.
enum class Endpoint { Start, Target };

// Edits the shown box once (until Enter) and reads the typed text as a whole
// number: leading blanks skipped, an optional sign, then digits up to the
// first non-digit; no digits read as 0.
std::int64_t editNumber(tui::InputBox& box);

// Asks for the number of columns (2 to 30) and rows (2 to 20), answering
// every value out of range with a message and asking again, creates an empty
// maze of that size and continues with defineWallsCommand.
void defineMarginsCommand();

// Shows the maze in its window, runs the wall editor and then the choice of
// start and target. Without a maze it only says "Labirint's not exist".
void defineWallsCommand();

// Removes every wall of an existing maze (size, start and target stay) and
// says so; without a maze it asks for one to be defined first.
void clearCommand();

// The wall editor: the arrow keys move the cursor from cell (0, 0) within the
// grid, Enter toggles the cursor cell between free and wall, Esc ends.
void editWalls();

// Lets the user move a cursor, starting on the first free cell, and choose a
// free cell with Enter as the start or the target; every other key but the
// arrows is ignored. A maze without a free cell says "No free space
// defined!" and reopens the wall editor until it has one.
void placeEndpoint(Endpoint which);

// Forgets the start, so that no cell is marked as it, and lets the user choose it.
void placeStart();
// Lets the user choose the target; the chosen start stays marked.
void placeTarget();

}  // namespace mazewalk
