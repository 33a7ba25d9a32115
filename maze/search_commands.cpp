#include "search_commands.h"

#include <utility>

#include <tui/message_box.h>

#include "path_search.h"

namespace mazewalk {

namespace {

constexpr CellCode W = WALL;
constexpr CellCode F = FREE;

void say(const char* message, const char* button) {
    tui::MessageBox(message, button).run();
}

std::uint8_t low(int value) {
    return static_cast<std::uint8_t>(value);
}

void showSearch() {
    tui::MessageBox noWay("No way.", "Sure");
    paintMaze();
    moveWalker(program.targetRow, program.targetColumn, 1);
    if (searchWay(animateWalker)) {
        traceWay();
    } else {
        noWay.run();
    }
    resetMaze(program.maze);
}

}  // namespace

const std::array<std::array<CellCode, DEMO_SIZE>, DEMO_SIZE> demoMaze = {{
    {F, F, W, W, F, F, F, W},
    {W, F, F, F, F, W, F, F},
    {W, W, F, W, F, F, W, F},
    {F, W, F, W, F, F, F, F},
    {F, W, W, F, F, W, W, F},
    {F, F, F, F, W, W, F, F},
    {F, F, W, W, F, F, F, F},
    {W, F, F, F, F, W, W, F},
}};

tui::Window makeMazeWindow() {
    const int rows = program.maze.rows;
    const int columns = program.maze.columns;
    return tui::Window(low(38 - columns), low(((25 - rows) >> 1) - 2), low(columns + 41),
                       low(((rows + 25) >> 1) + 1), tui::DEFAULT, tui::DEFAULT, tui::DEFAULT,
                       tui::DEFAULT, tui::DEFAULT, tui::DEFAULT, 1);
}

void startSearchCommand() {
    tui::gotoXY(1, 1);
    if (program.maze.exists == 0) {
        say("Labirint's not exist", "Known");
        return;
    }
    // After a load the start or the target may be a wall of the new maze or
    // lie outside it; searching from there would write where it must not.
    if (!searchEndpointsUsable()) {
        say("Start or target is not a free cell!", "Known");
        return;
    }
    tui::Window window = makeMazeWindow();
    window.show();
    showSearch();
    // The walk and the way stay on the screen until any key or click.
    tui::waitForPress();
    window.hide();
}

void demoCommand() {
    createMaze(program.maze, DEMO_SIZE, DEMO_SIZE);
    for (std::int16_t row = 0; row < DEMO_SIZE; ++row) {
        for (std::int16_t column = 0; column < DEMO_SIZE; ++column) {
            cellAt(row, column) = demoMaze[row][column];
        }
    }
    program.startRow = 0;
    program.startColumn = 0;
    program.targetRow = DEMO_SIZE - 1;
    program.targetColumn = DEMO_SIZE - 1;
    startSearchCommand();
}

void anotherWayCommand() {
    std::swap(program.startRow, program.targetRow);
    std::swap(program.startColumn, program.targetColumn);
    startSearchCommand();
}

}  // namespace mazewalk
