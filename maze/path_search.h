// The path search: a depth-first descent from the start cell that prefers
// the moves leading towards the target, numbers every cell it enters with its
// step number, lowers a new cell's number when an earlier neighbour offers a
// shorter count, and stops as soon as the target is entered. The way is then
// traced back from the target by descending step numbers and painted.
//
// The two globals of the search live in `program` (maze_grid.h):
// `program.wayFound`, set when the target has been entered, and
// `program.stepDelayMs`, the walker's pause per entered cell (500 at start).
//
// The descent keeps its levels on a fixed-capacity stack of its own instead
// of the call stack, so the deepest maze (599 levels) is safe on every build;
// nothing is allocated while it runs. What happens on entering a cell is a
// plain function pointer: the program moves the walker and waits, a benchmark
// passes a function that does nothing.
#pragma once

#include <cstdint>

#include "maze_grid.h"

namespace mazewalk {

// Called each time the search enters a cell, before the cell is numbered.
using EnterCell = void (*)(std::int16_t row, std::int16_t column);

// The program's walker step: moveWalker to the cell, then delayMs(stepDelayMs).
void animateWalker(std::int16_t row, std::int16_t column);

// True when the start and the target both lie inside the grid in use and
// neither is a wall: the precondition of every search.
bool searchEndpointsUsable();

// The whole descent from the current cell, whose code the caller has set to
// visited. `best` is the step number handed to the cells entered from it.
// Returns when the target has been entered or every reachable cell visited.
void descend(std::int16_t row, std::int16_t column, std::int16_t best,
             EnterCell onEnter = animateWalker);

// One try of a level: enters the neighbour (row + dr, column + dc) when it is
// FREE, calling onEnter and numbering it n. Returns true when the descent must
// go on from the entered cell, false when nothing was entered or the entered
// cell was the target (which sets wayFound).
bool stepInto(std::int16_t row, std::int16_t column, std::int8_t dr, std::int8_t dc, std::int16_t n,
              EnterCell onEnter);

// Renumbers the current cell one above the neighbour (row + dr, column + dc)
// when that neighbour is visited with a step number below `best`, and then
// raises `best` to the current cell's new number plus one.
void shortenFrom(std::int16_t row, std::int16_t column, std::int8_t dr, std::int8_t dc,
                 std::int16_t& best);

// Clears wayFound, numbers the start cell 1 and descends from it. Draws only
// what onEnter draws. Returns wayFound. The endpoints must be usable.
bool searchWay(EnterCell onEnter);

// A cell of the traced way.
struct TracePosition {
    std::int16_t row = 0;
    std::int16_t column = 0;
};

// Paints the found way from the target back to the start, one cell per step
// number, then puts the text cursor at column 1, row 10 (1-based).
void traceWay();

// Moves the position to the neighbour (position + (dr, dc)) and returns true
// when that neighbour lies inside the grid and carries the wanted step number.
bool traceStep(TracePosition& position, std::int8_t dr, std::int8_t dc, std::uint16_t wanted);

}  // namespace mazewalk
