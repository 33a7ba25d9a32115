/*
 * Searches for a way from start to target and keeps its record in the maze cells themselves.
 * searchWay numbers the start and calls descend, which tries the top level's directions through
 * stepInto and opens a level for each entered cell other than the target. Opening a level first
 * adjusts the cell's number through shortenFrom, then plans its tries. Every numbered cell but the
 * start has a neighbour numbered one lower; traceWay relies on this and must run before the cells
 * are reset.
 */
#include "path_search.h"

#include <array>
#include <cstddef>

namespace mazewalk {

namespace {

constexpr std::uint16_t STEP_MASK = 0x7FFF;

struct Direction {
    std::int8_t dr;
    std::int8_t dc;
};

constexpr Direction DOWN{1, 0};
constexpr Direction UP{-1, 0};
constexpr Direction RIGHT{0, 1};
constexpr Direction LEFT{0, -1};

// A level tries at most eight directions: when the current cell shares both
// the target's row and column, groups 3 and 4 give four each.
struct TryList {
    std::array<Direction, 8> directions{};
    std::uint8_t count = 0;
    void add(Direction direction) { directions[count++] = direction; }
    void add(Direction a, Direction b, Direction c, Direction d) {
        add(a);
        add(b);
        add(c);
        add(d);
    }
};

// One level of the descent: the cell, the step number it hands on, and which
// of its tries come next.
struct Level {
    std::int16_t row;
    std::int16_t column;
    std::int16_t best;
    TryList tries;
    std::uint8_t nextTry;
};

// Every level but the first enters a FREE cell, so the levels never outnumber
// the cells; one more covers a first cell that the caller left FREE.
constexpr std::size_t LEVEL_CAPACITY = MAX_ROWS * MAX_COLUMNS + 1;

class LevelStack {
  public:
    bool empty() const { return size_ == 0; }
    Level& top() { return levels_[size_ - 1]; }
    void push(const Level& level) { levels_[size_++] = level; }
    void pop() { --size_; }

  private:
    std::array<Level, LEVEL_CAPACITY> levels_;
    std::size_t size_ = 0;
};

bool isTarget(std::int16_t row, std::int16_t column) {
    return row == program.targetRow && column == program.targetColumn;
}

std::int16_t stepNumber(CellCode code) {
    // 0x8005 gives 5. Codes that are not visited give values far above any step number of the
    // search: FREE gives 5000 and WALL 32767.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(code) & STEP_MASK);
}

bool isVisited(CellCode code) {
    return (static_cast<std::uint16_t>(code) & VISITED_FLAG) != 0;
}

CellCode visitedCode(std::int16_t step) {
    return static_cast<CellCode>(static_cast<std::uint16_t>(step) | VISITED_FLAG);
}

// The six groups of tries, towards the target first. A direction met a second
// time never enters anything, but it is tried all the same.
TryList plannedTries(std::int16_t row, std::int16_t column) {
    const std::int16_t targetRow = program.targetRow;
    const std::int16_t targetColumn = program.targetColumn;
    TryList tries;
    // From (0, 0) with the target at (7, 7) the order is RIGHT, DOWN, LEFT, UP. In the target's
    // row and left of it, the order is RIGHT, DOWN, UP, RIGHT, LEFT, LEFT.
    if (column < targetColumn) tries.add(RIGHT);
    if (column > targetColumn) tries.add(LEFT);
    if (row < targetRow) tries.add(DOWN);
    if (row > targetRow) tries.add(UP);
    if (row == targetRow) tries.add(DOWN, UP, RIGHT, LEFT);
    if (column == targetColumn) tries.add(RIGHT, LEFT, DOWN, UP);
    if (column > targetColumn) tries.add(RIGHT);
    if (column < targetColumn) tries.add(LEFT);
    if (row > targetRow) tries.add(DOWN);
    if (row < targetRow) tries.add(UP);
    return tries;
}

// Runs the shortening pass of a new level and sets up its tries.
Level openLevel(std::int16_t row, std::int16_t column, std::int16_t best) {
    // shortenFrom changes best by reference, so each pass compares with the result of the one
    // before, and the level stores the final value.
    for (const Direction direction : {DOWN, UP, RIGHT, LEFT}) {
        shortenFrom(row, column, direction.dr, direction.dc, best);
    }
    return Level{row, column, best, plannedTries(row, column), 0};
}

}  // namespace

void animateWalker(std::int16_t row, std::int16_t column) {
    moveWalker(row, column, 0);
    tui::delayMs(program.stepDelayMs);
}

bool searchEndpointsUsable() {
    // The range tests must come first: cellAt checks no bounds, and && skips the wall tests when a
    // position is outside.
    return insideGrid(program.startRow, program.startColumn) &&
           insideGrid(program.targetRow, program.targetColumn) &&
           cellAt(program.startRow, program.startColumn) != WALL &&
           cellAt(program.targetRow, program.targetColumn) != WALL;
}

void descend(std::int16_t row, std::int16_t column, std::int16_t best, EnterCell onEnter) {
    LevelStack levels;
    levels.push(openLevel(row, column, best));
    while (!levels.empty() && !program.wayFound) {
        Level& level = levels.top();
        // This is the backtracking: a level with no tries left is popped, and the level below goes
        // on at its own nextTry.
        if (level.nextTry == level.tries.count) {
            levels.pop();
            continue;
        }
        const Direction direction = level.tries.directions[level.nextTry++];
        if (stepInto(level.row, level.column, direction.dr, direction.dc, level.best, onEnter)) {
            // The entered cell was numbered level.best, so the cells entered from it get
            // level.best + 1.
            levels.push(openLevel(static_cast<std::int16_t>(level.row + direction.dr),
                                  static_cast<std::int16_t>(level.column + direction.dc),
                                  static_cast<std::int16_t>(level.best + 1)));
        }
    }
}

bool stepInto(std::int16_t row, std::int16_t column, std::int8_t dr, std::int8_t dc, std::int16_t n,
              EnterCell onEnter) {
    if (isTarget(row, column) || program.wayFound) return false;
    const auto newRow = static_cast<std::int16_t>(row + dr);
    const auto newColumn = static_cast<std::int16_t>(column + dc);
    if (!insideGrid(newRow, newColumn)) return false;
    const CellCode code = cellAt(newRow, newColumn);
    // WALL and visited codes are negative and fail the comparison, while FREE (5000) is above
    // every step number handed out.
    if (!(code > n) || isVisited(code)) return false;
    onEnter(newRow, newColumn);
    cellAt(newRow, newColumn) = visitedCode(n);
    if (!isTarget(newRow, newColumn)) return true;
    program.wayFound = 1;
    return false;
}

void shortenFrom(std::int16_t row, std::int16_t column, std::int8_t dr, std::int8_t dc,
                 std::int16_t& best) {
    if (isTarget(row, column) || program.wayFound) return;
    const auto neighbourRow = static_cast<std::int16_t>(row + dr);
    const auto neighbourColumn = static_cast<std::int16_t>(column + dc);
    if (!insideGrid(neighbourRow, neighbourColumn)) return;
    const CellCode neighbour = cellAt(neighbourRow, neighbourColumn);
    // WALL has the flag bit set too, so isVisited accepts it and it is ruled out by name.
    if (neighbour == WALL || !isVisited(neighbour) || stepNumber(neighbour) >= best) return;
    // Adding 1 to the code raises the step number and keeps the flag. A cell numbered 9 with best
    // 10, next to a neighbour numbered 4, becomes 5 (0x8004 + 1 = 0x8005), and best falls to 6.
    cellAt(row, column) = static_cast<CellCode>(neighbour + 1);
    best = static_cast<std::int16_t>(stepNumber(cellAt(row, column)) + 1);
}

bool searchWay(EnterCell onEnter) {
    // descend does nothing while wayFound is set, so the result of an earlier search must be
    // cleared first.
    program.wayFound = 0;
    cellAt(program.startRow, program.startColumn) = visitedCode(1);
    descend(program.startRow, program.startColumn, 2, onEnter);
    return program.wayFound != 0;
}

void traceWay() {
    TracePosition position{program.targetRow, program.targetColumn};
    auto wanted = static_cast<std::uint16_t>(stepNumber(cellAt(position.row, position.column)));
    // With the target numbered 4, wanted goes 3, 2, 1, 0 and four cells are painted, the start
    // last. No cell carries step number 0, so the last round takes no step and the loop ends.
    while (wanted != 0) {
        --wanted;
        paintWayCell(position.row, position.column);
        for (const Direction direction : {DOWN, RIGHT, UP, LEFT}) {
            if (traceStep(position, direction.dr, direction.dc, wanted)) break;
        }
    }
    tui::gotoXY(1, 10);
}

bool traceStep(TracePosition& position, std::int8_t dr, std::int8_t dc, std::uint16_t wanted) {
    const auto row = static_cast<std::int16_t>(position.row + dr);
    const auto column = static_cast<std::int16_t>(position.column + dc);
    if (!insideGrid(row, column)) return false;
    if (static_cast<std::uint16_t>(stepNumber(cellAt(row, column))) != wanted) return false;
    position = TracePosition{row, column};
    return true;
}

}  // namespace mazewalk
