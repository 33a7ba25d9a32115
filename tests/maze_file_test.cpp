/*
 * Checks how mazes are turned into bytes, written to files and read back, both through the
 * encoding functions and through the save and load commands as a user drives them. A file holds
 * the row count, the column count and then the cells, row by row. The command tests share the
 * global program state and a working folder: they queue keys on a headless console, run the
 * command, then look at the folder, the messages or the maze. Keys must be queued before the
 * command runs, since it takes its answers from that queue.
 */
#include "maze_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <tui/headless_console.h>

#include "file_fixtures.h"
#include "made_locale.h"
#include "search_commands.h"

namespace mazewalk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::entriesOf;
using testing::fileBytes;
using testing::pictureOf;
using testing::writeFile;
using Screen = tui::HeadlessConsole;

// Walls in a pattern that differs from row to row and column to column.
void fillWithWalls(Maze& maze, std::int16_t rows, std::int16_t columns) {
    createMaze(maze, rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Two of every five neighbouring cells in a row are walls: row 0 begins with #.#.. and
            // row 1 with .#.#. instead. The result depends on the position alone, so mazes of
            // different sizes agree where they overlap.
            if ((row * 7 + column * 3) % 5 < 2) maze.cells[row][column] = WALL;
        }
    }
}

using MazeFiles = testing::WorkingFolderTest;

TEST_F(MazeFiles, EverySizeComesBackWithItsWalls) {
    for (std::int16_t rows = 2; rows <= MAX_ROWS; ++rows) {
        for (std::int16_t columns = 2; columns <= MAX_COLUMNS; ++columns) {
            Maze saved;
            fillWithWalls(saved, rows, columns);
            ASSERT_TRUE(writeMazeFile("m.lab", encodeMazeFile(saved)));
            // Two count bytes and one byte a cell, plus one more for each count of 10, which takes
            // two bytes: 10x10 gives 2 + 100 + 2 = 104.
            const std::size_t expectedSize = 2 + rows * columns + (rows == 10) + (columns == 10);
            ASSERT_EQ(fs::file_size("m.lab"), expectedSize) << rows << "x" << columns;
            const std::optional<Bytes> bytes = readMazeFile("m.lab");
            ASSERT_TRUE(bytes);
            Maze loaded;
            // Starts from the largest maze, so smaller counts must come from the file. The wall
            // pattern is the same for all sizes, so the top left corner, a wall in the saved maze,
            // is set free to show that decoding writes cells.
            fillWithWalls(loaded, 20, 30);
            loaded.cells[0][0] = FREE;
            ASSERT_EQ(decodeMazeFile(*bytes, loaded), MazeFileReading::Loaded);
            ASSERT_EQ(loaded.rows, rows);
            ASSERT_EQ(loaded.columns, columns);
            ASSERT_EQ(pictureOf(loaded), pictureOf(saved)) << rows << "x" << columns;
        }
    }
    // Rewriting the same name for each size must leave one file and no helper files beside it.
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"m.lab"}));
}

TEST_F(MazeFiles, DemoMazeIsSavedAsItsSixtySixBytes) {
    createMaze(program.maze, DEMO_SIZE, DEMO_SIZE);
    for (int row = 0; row < DEMO_SIZE; ++row) {
        for (int column = 0; column < DEMO_SIZE; ++column) {
            program.maze.cells[row][column] = demoMaze[row][column];
        }
    }
    // The target does not show up in the file: its 66 bytes are two counts and 64 cells.
    program.targetRow = 7;
    program.targetColumn = 7;
    console.pressKeys("Enter");  // the proposed name
    saveCommand();
    const Bytes expected = {
        0x08, 0x08, 0x02, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02,
        0x02, 0x01, 0x02, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02, 0x02, 0x01, 0x02, 0x02, 0x01,
        0x02, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x01, 0x01, 0x02, 0x02, 0x01, 0x01, 0x02,
        0x02, 0x02, 0x02, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x01, 0x01, 0x02, 0x02,
        0x02, 0x02, 0x01, 0x02, 0x02, 0x02, 0x02, 0x01, 0x01, 0x02,
    };
    EXPECT_EQ(fileBytes("1.lab"), expected);
    EXPECT_TRUE(messages.empty());
    // No key may be left over: a successful save asks for the name and nothing more.
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(MazeFiles, CountsOfTenAreStoredAsCarriageReturnAndLineFeed) {
    struct Case {
        std::int16_t rows, columns;
        Bytes start;
        std::size_t size;
    };
    // In the last case the count 13 is a plain byte and only the 10 after it becomes 13, 10. That
    // gives 13, 13, 10 at the start and 3 + 130 = 133 bytes in all.
    const Case cases[] = {
        {10, 5, {13, 10, 5}, 53},
        {5, 10, {5, 13, 10}, 53},
        {10, 10, {13, 10, 13, 10}, 104},
        {13, 10, {13, 13, 10}, 133},
    };
    for (const Case& c : cases) {
        Maze maze;
        fillWithWalls(maze, c.rows, c.columns);
        const Bytes bytes = encodeMazeFile(maze);
        EXPECT_EQ(bytes.size(), c.size) << c.rows << "x" << c.columns;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.start.size()), c.start);
        // The last byte belongs to the last cell, 1 for a wall and 2 for a free one. For 10x5 the
        // pattern gives (63 + 12) % 5 = 0, a wall, so the byte is 1.
        EXPECT_EQ(bytes.back(), maze.cells[c.rows - 1][c.columns - 1] == WALL ? 1 : 2);
    }
    // A maze that was never created has counts of 0, so only the two count bytes remain; loading
    // refuses such a file.
    EXPECT_EQ(encodeMazeFile(Maze{}), (Bytes{0, 0})) << "no maze defined yet";
}

TEST_F(MazeFiles, LoadReplacesTheMazeOnlyWithAProperFile) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> maze;  // empty: the old maze stays
        std::vector<std::string> messages;
    };
    const std::vector<std::string> notAMaze = {"Not a labirint file!"};
    Bytes twentyByThirty = {20, 30};
    // The 600 cells of the largest size: 599 free ones and a wall at the end, which must land at
    // row 19, column 29.
    twentyByThirty.insert(twentyByThirty.end(), 599, 2);
    twentyByThirty.push_back(1);
    std::vector<std::string> twentyByThirtyPicture(20, std::string(30, '.'));
    twentyByThirtyPicture[19][29] = '#';
    // Counts outside 2 to 20 rows or 2 to 30 columns, and files too short to hold both counts, are
    // refused. Odd cell bytes are not: only 1 is a wall, so 1, 0, 3 reads as #.. and cells past
    // the end of the file are free. The pair 13, 10 is read as a single 10 in counts and cells
    // alike. In the last case the cells are 13, 1, 10, 1, which gives .# twice, and the two bytes
    // after them are ignored.
    const Case cases[] = {
        {"empty file", {}, {}, notAMaze},
        {"one count", {5}, {}, notAMaze},
        {"counts 0 and 0", {0, 0}, {}, notAMaze},
        {"one row", {1, 3, 2, 2, 2}, {}, notAMaze},
        {"one column", {3, 1, 2, 2, 2}, {}, notAMaze},
        {"negative rows", {200, 2, 2, 2, 2, 2}, {}, notAMaze},
        {"negative columns", {2, 128, 2, 2}, {}, notAMaze},
        {"21 rows", {21, 5, 2, 2}, {}, notAMaze},
        {"31 columns", {5, 31, 2, 2}, {}, notAMaze},
        {"plain text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, {}, notAMaze},
        {"largest", twentyByThirty, twentyByThirtyPicture, {}},
        {"other cell bytes", {2, 3, 1, 0, 3, 255, 1, 2}, {"#..", ".#."}, {}},
        {"cells missing", {2, 2, 1}, {"#.", ".."}, {}},
        {"pair as a count",
         {13, 10, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1},
         {"##", "..", "..", "..", "..", "..", "..", "..", "..", "##"},
         {}},
        {"lone 13, pair in the cells, bytes after the end",
         {2, 2, 13, 1, 13, 10, 1, 1, 1},
         {".#", ".#"},
         {}},
    };
    for (const Case& c : cases) {
        resetProgramState();
        messages.clear();
        // The old maze has a wall at row 1, column 1, which the file with cells missing must turn
        // into a free cell.
        fillWithWalls(program.maze, 3, 4);
        const std::vector<std::string> before = pictureOf(program.maze);
        program.startRow = 2;
        program.startColumn = 3;
        program.targetRow = 1;
        program.targetColumn = 1;
        writeFile("case.lab", c.file);
        // The second argument says whether a message box is expected; it is true just for the
        // refused files.
        answerName("case.lab", !c.messages.empty());
        loadCommand();
        EXPECT_EQ(pictureOf(program.maze), c.maze.empty() ? before : c.maze) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(program.maze.exists, 1) << c.name;
        // Start and target keep their values even if the new maze is smaller: after the 2x2 files
        // the start is still at row 2, column 3.
        EXPECT_EQ(program.startRow, 2) << c.name;
        EXPECT_EQ(program.startColumn, 3) << c.name;
        EXPECT_EQ(program.targetRow, 1) << c.name;
        EXPECT_EQ(program.targetColumn, 1) << c.name;
        EXPECT_EQ(console.keysLeft(), 0u) << c.name;
    }
}

// ISO-8859-1, made for the tests that need it.
const tui::testing::MadeLocale& latinOne() {
    // Made on the first call and kept for later ones, so the tests that use it share one locale.
    static const tui::testing::MadeLocale locale("en_US", "ISO-8859-1");
    return locale;
}

enum class Charset { Utf8, LatinOne, Ascii };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Charset. It puts the name of the character set into failure text.
void PrintTo(Charset charset, std::ostream* out) {
    *out << (charset == Charset::Utf8       ? "UTF-8"
             : charset == Charset::LatinOne ? "ISO-8859-1"
                                            : "C");
}

// Both name tests hold the returned object in a local variable for as long as they use the locale.
// Ascii leaves the switch and gets the C locale from the last line, which also gives the function
// a result on every path.
tui::testing::LocaleInUse localeOf(Charset charset) {
    switch (charset) {
        case Charset::Utf8:
            return tui::testing::LocaleInUse("C.UTF-8");
        case Charset::LatinOne:
            return tui::testing::LocaleInUse(latinOne().name(), latinOne().path());
        case Charset::Ascii:
            break;
    }
    return tui::testing::LocaleInUse("C");
}

// What is typed (code page 437) and the file name that reaches the system in
// each locale: cut to twelve characters, in the locale's character set, with
// every character the set cannot hold refused as it was typed.
TEST_F(MazeFiles, NamesReachTheSystemInTheLocalesCharacterSet) {
    struct Case {
        Charset charset;
        std::string typed;
        std::string file;
    };
    // The cut counts characters, not bytes: abcdefghijk and 0x84 are twelve characters but
    // thirteen bytes in UTF-8. Code 0x84 is ä, which becomes C3 A4 in UTF-8 and E4 in ISO-8859-1.
    // Of 0xE0, 0x82 and 0x9F, which are α, é and ƒ, ISO-8859-1 holds only é, so just that letter
    // stays before .lab. The last typed name is split into two literals because b is a hexadecimal
    // digit and would be taken into the escape before it.
    const Case cases[] = {
        {Charset::Utf8, "abcdefgh.labx", "abcdefgh.lab"},
        {Charset::Utf8, "\x84rger.lab", "\xC3\xA4rger.lab"},
        {Charset::Utf8, "abcdefghijk\x84x", "abcdefghijk\xC3\xA4"},
        {Charset::Utf8, "\xE0\x82.lab", "\xCE\xB1\xC3\xA9.lab"},
        {Charset::LatinOne, "\x84rger.lab", "\xE4rger.lab"},
        {Charset::LatinOne, "abcdefghijk\x84x", "abcdefghijk\xE4"},
        {Charset::LatinOne, "\xE0\x82\x9F.lab", "\xE9.lab"},
        {Charset::Ascii, "\x84rger.lab", "rger.lab"},
        {Charset::Ascii,
         "a\xE0"
         "b.lab",
         "ab.lab"},
    };
    for (const Case& c : cases) {
        const tui::testing::LocaleInUse locale = localeOf(c.charset);
        fillWithWalls(program.maze, 4, 6);
        answerName(c.typed, false);
        saveCommand();
        // Each pass removes its file at the end, so exactly one entry can be expected here.
        EXPECT_EQ(entriesOf(directory), (std::set<std::string>{c.file}))
            << ::testing::PrintToString(c.charset) << ": " << c.typed;
        EXPECT_EQ(fileBytes(c.file), encodeMazeFile(program.maze));

        // A 2x2 maze takes the place of the saved one before loading, so 4 rows and 6 columns can
        // only come from the file.
        fillWithWalls(program.maze, 2, 2);
        answerName(c.typed, false);
        loadCommand();
        EXPECT_EQ(program.maze.rows, 4) << "loaded from " << c.file;
        EXPECT_EQ(program.maze.columns, 6);
        fs::remove(c.file);
    }
    EXPECT_TRUE(messages.empty());
}

// The empty cells the cursor moves over become ░ in the name, which an 8-bit
// set may not hold: then no file of that name can be opened or saved.
TEST_F(MazeFiles, NamesTheSetCannotHoldAreNeitherSavedNorLoaded) {
    const tui::testing::LocaleInUse locale = localeOf(Charset::LatinOne);
    fillWithWalls(program.maze, 4, 6);
    // The cursor starts after the proposed name 1.lab, so two steps right and an x give 1.lab░░x.
    // Enter accepts it and Esc closes the message box.
    console.pressKeys("Right Right");
    console.typeText("x");
    console.pressKeys("Enter Esc");
    saveCommand();
    console.pressKeys("Right Right");
    console.typeText("x");
    console.pressKeys("Enter Esc");
    loadCommand();
    EXPECT_EQ(entriesOf(directory), std::set<std::string>{});
    // The messages show the name in code page 437, where 0xB0 is ░, and not in the character set
    // of the locale.
    EXPECT_EQ(messages, (std::vector<std::string>{"Not save file \"1.lab\xB0\xB0x\"!",
                                                  "Not open file \"1.lab\xB0\xB0x\"!"}));
}

TEST_F(MazeFiles, FilesThatCannotBeOpenedAreNamedInTheMessage) {
    fs::create_directory("adir");
    struct Case {
        std::string typed;
        std::string message;
    };
    // A missing file, a folder and an empty name all end in the same message. The folder is the
    // special one: Linux lets it be opened for reading and fails only at the read.
    const Case cases[] = {
        {"nofile.lab", "Not open file \"nofile.lab\"!"},
        {"adir", "Not open file \"adir\"!"},
        {"", "Not open file \"\"!"},
    };
    for (const Case& c : cases) {
        messages.clear();
        fillWithWalls(program.maze, 3, 3);
        const std::vector<std::string> before = pictureOf(program.maze);
        answerName(c.typed, true);
        loadCommand();
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(pictureOf(program.maze), before);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(MazeFiles, FailedSaveIsReportedAndLeavesNothingBehind) {
    fs::create_directory("adir");
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"no/1.lab", "Not save file \"no/1.lab\"!"},
        {"adir", "Not save file \"adir\"!"},
        {"adir/", "Not save file \"adir/\"!"},
        {"", "Not save file \"\"!"},
    };
    // One maze serves all cases, and it has to exist: without it the command would stop before
    // asking for a name.
    fillWithWalls(program.maze, 3, 3);
    for (const Case& c : cases) {
        messages.clear();
        answerName(c.typed, true);
        saveCommand();
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"adir"})) << c.typed;
        // The name adir/ points into the folder, so a leftover could lie in there as well as
        // beside it, and both places are checked.
        EXPECT_TRUE(fs::is_empty("adir")) << c.typed;
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

// Before any maze exists there is nothing to save: the file already there
// keeps its maze, and no name is asked for.
TEST_F(MazeFiles, SaveWithoutAMazeSaysSoAndWritesNothing) {
    const Bytes old = {3, 3, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    writeFile("1.lab", old);
    console.pressKeys("Enter");  // presses the message box's button
    saveCommand();
    EXPECT_EQ(messages, std::vector<std::string>{"Labirint's not exist"});
    EXPECT_EQ(fileBytes("1.lab"), old);
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"1.lab"}));
    // The single key went to the message box; a name prompt would have needed another.
    EXPECT_EQ(console.keysLeft(), 0u);
}

// Root passes every permission check, but not the file size limit: a save
// that runs into it must leave the old file exactly as it was.
TEST_F(MazeFiles, SaveThatCannotBeWrittenKeepsTheOldFile) {
    const Bytes old = {3, 3, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    writeFile("1.lab", old);
    // Encodes to 2 + 600 = 602 bytes, well over the limit of 100 set below.
    fillWithWalls(program.maze, 20, 30);
    console.pressKeys("Enter Esc");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once the signal is
    // ignored, the write fails with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges cannot raise a hard
    // limit again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveCommand();
    // Limit and handler are restored before the checks, so that test output redirected to a file
    // is not held to 100 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(messages, std::vector<std::string>{"Not save file \"1.lab\"!"});
    // The limit leaves room for the first 100 bytes, so an unchanged old file shows that the new
    // maze was not written over it.
    EXPECT_EQ(fileBytes("1.lab"), old);
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"1.lab"}));

    // One key is enough now, as no message box follows.
    console.pressKeys("Enter");
    saveCommand();
    EXPECT_EQ(fileBytes("1.lab"), encodeMazeFile(program.maze)) << "replaced once it fits";
}

}  // namespace
}  // namespace mazewalk
