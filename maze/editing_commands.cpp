#include "editing_commands.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include <tui/console.h>
#include <tui/keys.h>
#include <tui/message_box.h>
#include <tui/number_text.h>

#include "maze_grid.h"
#include "search_commands.h"

namespace mazewalk {
namespace {

using tui::keys::ENTER_CHARACTER;
using tui::keys::ESC_CHARACTER;
constexpr std::int64_t SMALLEST_SIZE = 2;

struct CellCursor {
    std::int16_t row = 0;
    std::int16_t column = 0;
};

void paintCursor(CellCursor cursor, std::uint8_t shown) {
    paintEditCell(cursor.row, cursor.column, shown);
}

std::optional<CellCursor> shifted(CellCursor cursor, int rows, int columns) {
    return CellCursor{static_cast<std::int16_t>(cursor.row + rows),
                      static_cast<std::int16_t>(cursor.column + columns)};
}

// Where an arrow key takes the cursor, or nothing when the key is no arrow or
// the move would leave the grid.
std::optional<CellCursor> arrowTarget(CellCursor cursor, std::uint8_t scan) {
    const Maze& maze = program.maze;
    const std::optional<CellCursor> stay;
    switch (scan) {
        case tui::keys::UP_SCAN:
            return cursor.row >= 1 ? shifted(cursor, -1, 0) : stay;
        case tui::keys::DOWN_SCAN:
            return cursor.row + 1 < maze.rows ? shifted(cursor, 1, 0) : stay;
        case tui::keys::LEFT_SCAN:
            return cursor.column >= 1 ? shifted(cursor, 0, -1) : stay;
        case tui::keys::RIGHT_SCAN:
            return cursor.column + 1 < maze.columns ? shifted(cursor, 0, 1) : stay;
        default:
            return stay;
    }
}

// The maze cell shown on a screen cell (each maze cell is two screen cells
// wide), or nothing off the grid.
std::optional<CellCursor> cellUnder(int column, int row) {
    const int offset = column - gridLeft();
    if (offset < 0) return std::nullopt;
    const CellCursor cell{static_cast<std::int16_t>(row - gridTop()),
                          static_cast<std::int16_t>(offset / 2)};
    if (!insideGrid(cell.row, cell.column)) return std::nullopt;
    return cell;
}

// The arrows that take the cursor from one cell to another: up or down
// first, then left or right.
std::vector<tui::KeyCode> arrowsBetween(CellCursor from, CellCursor to) {
    std::vector<tui::KeyCode> keys(std::abs(to.row - from.row),
                                   to.row < from.row ? tui::keys::UP : tui::keys::DOWN);
    keys.insert(keys.end(), std::abs(to.column - from.column),
                to.column < from.column ? tui::keys::LEFT : tui::keys::RIGHT);
    return keys;
}

// The arrows to a clicked cell of the grid, then Enter on it.
std::vector<tui::KeyCode> arrowsThenEnter(CellCursor from, CellCursor to) {
    std::vector<tui::KeyCode> keys = arrowsBetween(from, to);
    keys.push_back(tui::keys::ENTER);
    return keys;
}

// The keys the editor takes an input for: a key itself; a left click on a
// cell of the grid moves there and toggles it, a right click is Esc.
std::vector<tui::KeyCode> editorKeysFor(const tui::InputEvent& input, CellCursor cursor) {
    const tui::MouseEvent* mouse = tui::mouseEventOf(input);
    if (mouse == nullptr) return {std::get<tui::KeyCode>(input)};
    if (mouse->kind == tui::MouseEvent::Kind::RightClick) return {tui::keys::ESC};
    const std::optional<CellCursor> cell = cellUnder(mouse->column, mouse->row);
    if (mouse->kind != tui::MouseEvent::Kind::LeftClick || !cell) return {};
    return arrowsThenEnter(cursor, *cell);
}

// The keys the choice of start or target takes an input for: a key itself;
// a left click on a free cell of the grid moves there and takes it.
std::vector<tui::KeyCode> choiceKeysFor(const tui::InputEvent& input, CellCursor cursor) {
    const tui::MouseEvent* mouse = tui::mouseEventOf(input);
    if (mouse == nullptr) return {std::get<tui::KeyCode>(input)};
    const std::optional<CellCursor> cell = cellUnder(mouse->column, mouse->row);
    if (mouse->kind != tui::MouseEvent::Kind::LeftClick || !cell ||
        cellAt(cell->row, cell->column) == WALL)
        return {};
    return arrowsThenEnter(cursor, *cell);
}

// Enter in the editor: a free cell becomes a wall, every other code free.
void toggleWall(CellCursor cursor) {
    CellCode& cell = cellAt(cursor.row, cursor.column);
    cell = cell == FREE ? WALL : FREE;
}

// The first cell that is not a wall, row by row, or nothing in a maze of walls.
std::optional<CellCursor> firstFreeCell() {
    const Maze& maze = program.maze;
    for (std::int16_t row = 0; row < maze.rows; ++row) {
        for (std::int16_t column = 0; column < maze.columns; ++column) {
            if (cellAt(row, column) != WALL) return CellCursor{row, column};
        }
    }
    return std::nullopt;
}

// A cell to choose from must exist: the user is sent back to the editor
// until the maze has a free cell.
CellCursor firstFreeCellAfterEditing() {
    for (;;) {
        if (const std::optional<CellCursor> cell = firstFreeCell()) return *cell;
        tui::MessageBox("No free space defined!", "Seen").run();
        editWalls();
    }
}

// Answers one key of the wall editor; false once it ends the editor.
bool answerEditorKey(tui::KeyCode key, CellCursor& cursor) {
    const std::uint8_t character = tui::keyCharacter(key);
    if (character == ENTER_CHARACTER) {
        toggleWall(cursor);
    } else if (character == ESC_CHARACTER) {
        paintCursor(cursor, 0);
        return false;
    } else if (character == 0) {
        if (const std::optional<CellCursor> next = arrowTarget(cursor, tui::keyScan(key))) {
            paintCursor(cursor, 0);
            cursor = *next;
        }
    }
    return true;
}

void storeEndpoint(Endpoint which, CellCursor cursor) {
    if (which == Endpoint::Start) {
        program.startRow = cursor.row;
        program.startColumn = cursor.column;
    } else {
        program.targetRow = cursor.row;
        program.targetColumn = cursor.column;
    }
}

// Answers one key of the choice of start or target; false once a cell is
// taken.
bool answerChoiceKey(Endpoint which, tui::KeyCode key, CellCursor& cursor) {
    const std::uint8_t character = tui::keyCharacter(key);
    if (character == ENTER_CHARACTER && cellAt(cursor.row, cursor.column) != WALL) {
        storeEndpoint(which, cursor);
        return false;
    }
    if (character != 0) return true;
    if (const std::optional<CellCursor> next = arrowTarget(cursor, tui::keyScan(key))) {
        // The chosen start keeps its cursor picture as a mark while the
        // target is chosen.
        if (!isStartCell(cursor.row, cursor.column)) paintCursor(cursor, 0);
        cursor = *next;
    }
    return true;
}

// Edits until the number lies in 2..largest; the box keeps the typed text,
// so every new try starts from the rejected one.
std::int16_t askSize(tui::InputBox& box, std::int64_t largest, tui::MessageBox& tooSmall,
                     tui::MessageBox& tooLarge) {
    box.show();
    std::int64_t size = editNumber(box);
    while (size < SMALLEST_SIZE || size > largest) {
        (size < SMALLEST_SIZE ? tooSmall : tooLarge).run();
        size = editNumber(box);
    }
    box.hide();
    return static_cast<std::int16_t>(size);
}

void sayLabirintMissing() {
    tui::MessageBox("Labirint's not exist", "Known").run();
}

}  // namespace

std::int64_t editNumber(tui::InputBox& box) {
    box.edit();
    return tui::readWholeNumber(box.text());
}

void defineMarginsCommand() {
    tui::InputBox columnsBox("Enter number of cols:", "8", 12, 10);
    tui::InputBox rowsBox("Enter number of rows:", "8", 14, 11);
    tui::MessageBox tooSmall("Value you put less than valid ones!", "Agree");
    tui::MessageBox tooLarge("Given by you value exceeds valid ones!", "Agree");
    const std::int16_t columns = askSize(columnsBox, MAX_COLUMNS, tooSmall, tooLarge);
    const std::int16_t rows = askSize(rowsBox, MAX_ROWS, tooSmall, tooLarge);
    createMaze(program.maze, rows, columns);
    defineWallsCommand();
}

void defineWallsCommand() {
    if (program.maze.exists == 0) {
        sayLabirintMissing();
        return;
    }
    tui::Window window = makeMazeWindow();
    window.show();
    resetMaze(program.maze);
    paintMaze();
    editWalls();
    placeStart();
    placeTarget();
    window.hide();
}

void clearCommand() {
    if (program.maze.exists != 0) {
        clearMaze(program.maze);
        tui::MessageBox("Labirint's cleared.", "Ok", tui::DEFAULT, tui::DEFAULT, 0,
                        tui::colour::Brown)
            .run();
    } else {
        tui::MessageBox("You must first define a new labirint!", "Agree").run();
    }
}

// After every key the cursor cell is painted again, with its new state.
void editWalls() {
    CellCursor cursor;
    paintCursor(cursor, 1);
    for (;;) {
        for (const tui::KeyCode key : editorKeysFor(tui::readInput(), cursor)) {
            if (!answerEditorKey(key, cursor)) return;
            paintCursor(cursor, 1);
        }
    }
}

void placeEndpoint(Endpoint which) {
    CellCursor cursor = firstFreeCellAfterEditing();
    paintCursor(cursor, 1);
    for (;;) {
        for (const tui::KeyCode key : choiceKeysFor(tui::readInput(), cursor)) {
            if (!answerChoiceKey(which, key, cursor)) return;
            paintCursor(cursor, 1);
        }
    }
}

void placeStart() {
    program.startRow = -1;
    placeEndpoint(Endpoint::Start);
}

void placeTarget() {
    placeEndpoint(Endpoint::Target);
}

}  // namespace mazewalk
