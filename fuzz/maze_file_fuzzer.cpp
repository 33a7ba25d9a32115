// Any bytes as a maze file. The reading is checked against a reference that
// undoes the DOS text form on its own: a file either gives a maze of 2 to 20
// rows and 2 to 30 columns whose cells are exactly the file's, or leaves the
// maze as it was, never a maze of no, negative or oversized extent. A loaded
// maze must also survive being written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "maze_file.h"
#include "maze_grid.h"

namespace {

using mazewalk::Maze;
using mazewalk::MazeFileReading;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "maze file: %s\n", what);
    std::abort();
}

// The bytes a DOS text file stands for: each 13, 10 is one 10.
std::vector<std::uint8_t> undoDosText(std::span<const std::uint8_t> stored) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < stored.size(); ++at) {
        const bool pair = stored[at] == 13 && at + 1 < stored.size() && stored[at + 1] == 10;
        bytes.push_back(pair ? 10 : stored[at]);
        if (pair) ++at;
    }
    return bytes;
}

// The maze the reading held before: not the zero state, so that a change
// to any field shows.
Maze previousMaze() {
    Maze maze;
    mazewalk::createMaze(maze, 3, 4);
    for (int column = 0; column < 4; ++column)
        maze.cells[1][column] = mazewalk::WALL;
    return maze;
}

bool sameMaze(const Maze& a, const Maze& b) {
    if (a.rows != b.rows || a.columns != b.columns || a.exists != b.exists) return false;
    for (int row = 0; row < a.rows; ++row) {
        for (int column = 0; column < a.columns; ++column) {
            if (a.cells[row][column] != b.cells[row][column]) return false;
        }
    }
    return true;
}

void checkRefused(MazeFileReading reading, bool tooSmall, bool tooLarge, const Maze& maze) {
    const bool explained = (reading == MazeFileReading::NotAMaze && tooSmall) ||
                           (reading == MazeFileReading::TooLarge && tooLarge);
    if (!explained) fail("refused for the wrong reason");
    if (!sameMaze(maze, previousMaze())) fail("a refused file changed the maze");
}

void checkLoaded(const std::vector<std::uint8_t>& bytes, int rows, int columns, const Maze& maze) {
    if (maze.exists == 0) fail("a loaded maze that does not exist");
    if (maze.rows != rows || maze.columns != columns) fail("the wrong size");
    std::size_t at = 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column, ++at) {
            const bool wall = at < bytes.size() && bytes[at] == 1;
            if (maze.cells[row][column] != (wall ? mazewalk::WALL : mazewalk::FREE)) {
                fail("a cell other than the file's");
            }
        }
    }
}

void checkWrittenBack(const Maze& maze) {
    const std::vector<std::uint8_t> file = mazewalk::encodeMazeFile(maze);
    const std::size_t stored10s = (maze.rows == 10) + (maze.columns == 10);
    if (file.size() != 2 + stored10s + std::size_t(maze.rows) * std::size_t(maze.columns)) {
        fail("a written file of the wrong length");
    }
    Maze readBack = previousMaze();
    if (mazewalk::decodeMazeFile(file, readBack) != MazeFileReading::Loaded) {
        fail("a written file that does not load");
    }
    if (!sameMaze(readBack, maze)) fail("a written file that loads another maze");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stored(data, size);
    Maze maze = previousMaze();
    const MazeFileReading reading = mazewalk::decodeMazeFile(stored, maze);

    const std::vector<std::uint8_t> bytes = undoDosText(stored);
    if (bytes.size() < 2) {
        checkRefused(reading, true, false, maze);
        return 0;
    }
    const int rows = static_cast<std::int8_t>(bytes[0]);
    const int columns = static_cast<std::int8_t>(bytes[1]);
    const bool tooSmall = rows < 2 || columns < 2;
    const bool tooLarge = rows > mazewalk::MAX_ROWS || columns > mazewalk::MAX_COLUMNS;
    if (tooSmall || tooLarge) {
        checkRefused(reading, tooSmall, tooLarge, maze);
    } else {
        if (reading != MazeFileReading::Loaded) fail("a good file refused");
        checkLoaded(bytes, rows, columns, maze);
        checkWrittenBack(maze);
    }
    return 0;
}
