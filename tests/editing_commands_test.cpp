/*
 * Drives the commands that build and change a maze with scripted input on a headless console, then
 * checks the maze, the endpoints and the screen. Keys are queued before the command runs, because
 * the command reads them itself and returns only when its dialogue is over. All results land in
 * the global program state, so every test starts from a reset. What is visible only during a
 * command is caught by a callback on each key read. The mouse tests pair a click with the keys it
 * must equal.
 */
#include "editing_commands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "maze_grid.h"
#include "mouse_fixtures.h"

namespace mazewalk {
namespace {

using tui::HeadlessConsole;

// The mazewalk build puts every message box at the same place, its message
// centred on screen row 12.
constexpr int MESSAGE_ROW = 12;

// A maze position, row first, whereas HeadlessConsole::cell takes the screen column first. The
// equality operator lets whole lists of cells be compared.
struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};

// Each test gets its own console, which as a member exists before SetUp paints on it.
class EditingCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        tui::paintDesktop();
    }
    // The state is global and outlives the fixture, so it is reset here as well, for tests that do
    // not use this fixture.
    void TearDown() override { resetProgramState(); }

    // A painted maze of rows x columns with walls on the given cells.
    static void makeMaze(int rows, int columns, const std::vector<Cell>& walls = {}) {
        createMaze(program.maze, static_cast<std::int16_t>(rows),
                   static_cast<std::int16_t>(columns));
        // The walls go straight into the array, past the editor, so they must be set before
        // paintMaze for the screen to show them.
        for (const Cell& wall : walls)
            program.maze.cells[wall.row][wall.column] = WALL;
        paintMaze();
    }
    static void fillWithWalls() {
        for (int row = 0; row < program.maze.rows; ++row) {
            for (int column = 0; column < program.maze.columns; ++column) {
                program.maze.cells[row][column] = WALL;
            }
        }
        paintMaze();
    }
    // Scans row by row, so expected lists must be in that order and not in the order of the key
    // presses: walls set on (1, 0) and then (0, 1) come back as {0, 1}, {1, 0}.
    static std::vector<Cell> walls() {
        std::vector<Cell> found;
        for (int row = 0; row < program.maze.rows; ++row) {
            for (int column = 0; column < program.maze.columns; ++column) {
                if (program.maze.cells[row][column] == WALL) found.push_back({row, column});
            }
        }
        return found;
    }
    // A maze cell is two screen columns wide. This reads the left one, turning (row, column) into
    // the console's (column, row) order.
    static tui::ScreenCell firstHalf(int row, int column) {
        return HeadlessConsole::cell(screenColumnOf(static_cast<std::int16_t>(column)),
                                     screenRowOf(static_cast<std::int16_t>(row)));
    }
    static tui::ScreenCell secondHalf(int row, int column) {
        return HeadlessConsole::cell(screenColumnOf(static_cast<std::int16_t>(column)) + 1,
                                     screenRowOf(static_cast<std::int16_t>(row)));
    }
    // Records, for every key read, which of the messages was on the screen.
    void watchMessages(std::vector<std::string> messages) {
        // The list is captured by value because the callback runs after this method has returned.
        // A message is recorded once per key read while it shows, so a test that expects it once
        // must answer it with a single key.
        console.onKeyRead([this, messages](std::size_t) {
            for (const std::string& message : messages) {
                if (HeadlessConsole::rowText(MESSAGE_ROW).find(message) != std::string::npos) {
                    seenMessages.push_back(message);
                }
            }
        });
    }

    HeadlessConsole console;
    std::vector<std::string> seenMessages;
};

// --- The wall editor ------------------------------------------------------------

struct EditorCase {
    const char* keys;
    std::vector<Cell> wallsAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditorCase. It makes a failing case show its keys.
void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << '"' << c.keys << '"';
}

class WallEditor : public EditingCommands, public ::testing::WithParamInterface<EditorCase> {};

// The closing Esc is added here, so the cases list only the edits. No keys left over means that
// nothing before that Esc ended the editor.
TEST_P(WallEditor, TogglesTheCellUnderTheCursorAndKeepsTheCursorOnTheGrid) {
    makeMaze(2, 3);
    console.pressKeys(GetParam().keys);
    console.pressKeys("Esc");
    editWalls();
    EXPECT_EQ(walls(), GetParam().wallsAfter);
    EXPECT_EQ(console.keysLeft(), 0u);
}

// On the 2 x 3 grid three Rights stop at column 2 and two Downs at row 1, which gives (1, 2). In
// the last case Ctrl+M sets the wall on (0, 0), x and Home change nothing, and Enter removes it
// again.
INSTANTIATE_TEST_SUITE_P(
    Keys, WallEditor,
    ::testing::Values(EditorCase{"Enter", {{0, 0}}}, EditorCase{"Enter Enter", {}},
                      EditorCase{"Up Left Enter", {{0, 0}}},
                      EditorCase{"Right Right Right Down Down Enter", {{1, 2}}},
                      EditorCase{"Down Enter Up Right Enter", {{0, 1}, {1, 0}}},
                      // Only the character decides: Ctrl+M is character 13.
                      EditorCase{"Ctrl+M x Home Enter", {}}));

// A maze of 4 rows and 5 columns lies on screen rows 10 to 13, each cell on
// two columns from column 35: cell (row, column) at 35 + 2 x column, 10 + row.
TEST(WallEditorMouse, AClickOnACellMovesThereAndTogglesItAsArrowsThenEnter) {
    using namespace tui::testing;
    // Builds everything from the reset on, as there is no fixture here and no run may depend on
    // what an earlier one left behind.
    const auto run = [] {
        resetProgramState();
        tui::paintDesktop();
        createMaze(program.maze, 4, 5);
        program.maze.cells[1][1] = WALL;
        paintMaze();
        editWalls();
    };
    // For click(41, 12) the column is (41 - 35) / 2 = 3 and the row 12 - 10 = 2, hence two Downs
    // and three Rights; screen column 42 gives 3 too. The grid ends at column 44 and row 13, so
    // the clicks at 34, 45, 9 and 14 each miss it by one. A right click acts as Esc even off the
    // grid, and a click queued after it no longer counts.
    expectMouseAsKeys(
        {
            {"on the cursor's cell", click(35, 10), pressed("Enter")},
            {"on a cell's first half", click(41, 12), pressed("Down Down Right Right Right Enter")},
            {"on a cell's second half", click(42, 12),
             pressed("Down Down Right Right Right Enter")},
            {"on a wall", click(37, 11), pressed("Down Right Enter")},
            {"one cell, then another", then(click(44, 13), click(35, 10)),
             pressed("Down Down Down Right Right Right Right Enter Up Up Up Left Left Left Left "
                     "Enter")},
            {"right click", rightClick(60, 3), pressed("Esc")},
            {"a cell after a right click", then(rightClick(60, 3), click(41, 12)), pressed("Esc")},
            {"left of the grid", click(34, 11), std::nullopt},
            {"right of the grid", click(45, 11), std::nullopt},
            {"above the grid", click(37, 9), std::nullopt},
            {"below the grid", click(37, 14), std::nullopt},
            {"the wheel", then(wheelUp(), wheelDown()), std::nullopt},
        },
        run);
}

// A maze of 3 rows and 4 columns with walls on (0, 0) and (1, 2) lies on
// rows 11 to 13 from column 36; the choice of start begins on (0, 1). Once
// chosen, the start and then the target are written as digits on row 0.
TEST(EndpointChoiceMouse, AClickOnAFreeCellTakesItAndOneOnAWallDoesNothing) {
    using namespace tui::testing;
    // Both choices run in one go, so a script can hold the clicks for the start and the target.
    const auto run = [] {
        resetProgramState();
        tui::paintDesktop();
        createMaze(program.maze, 3, 4);
        program.maze.cells[0][0] = WALL;
        program.maze.cells[1][2] = WALL;
        paintMaze();
        placeStart();
        // Puts the chosen cell on the screen as row x 10 + column, so (2, 0) shows as 20. The
        // target goes to column 3, clear of the at most two digits of the start.
        tui::writeAt(std::to_string(program.startRow * 10 + program.startColumn).c_str(), 0, 0, 15,
                     0);
        placeTarget();
        tui::writeAt(std::to_string(program.targetRow * 10 + program.targetColumn).c_str(), 3, 0,
                     15, 0);
    };
    // Click (43, 13) is column (43 - 36) / 2 = 3 of row 2, reached from (0, 1) by two Downs and
    // two Rights. The target's moves are again counted from (0, 1), not from the chosen start.
    // Unlike in the wall editor, a right click does not stand for Esc here.
    expectMouseAsKeys(
        {
            {"on the cursor's cell", click(38, 11), pressed("Enter")},
            {"on a free cell", click(43, 13), pressed("Down Down Right Right Enter")},
            {"start, then target", then(click(36, 13), click(43, 11)),
             pressed("Down Down Left Enter Right Right Enter")},
            {"target on the start", then(click(36, 13), click(37, 13)),
             pressed("Down Down Left Enter Down Down Left Enter")},
            {"on a wall", click(40, 12), std::nullopt},
            {"on the other wall", click(37, 11), std::nullopt},
            {"right click", rightClick(38, 11), std::nullopt},
            {"beside the grid", click(44, 12), std::nullopt},
            {"the wheel", then(wheelUp(), wheelDown()), std::nullopt},
        },
        run);
}

TEST_F(EditingCommands, EditorCursorShowsTheCellsNewStateAndLeavesNormalPictures) {
    makeMaze(2, 3);
    std::vector<tui::ScreenCell> cursorCell;
    // The callback sees the screen before the key takes effect: the free cursor ahead of Enter,
    // the wall cursor ahead of Right, the plain wall ahead of Esc.
    console.onKeyRead([&](std::size_t) { cursorCell.push_back(firstHalf(0, 0)); });
    console.pressKeys("Enter Right Esc");
    editWalls();
    EXPECT_EQ(cursorCell, (std::vector<tui::ScreenCell>{
                              pictures::CURSOR_FREE, pictures::CURSOR_WALL, pictures::WALL_CELL}));
    EXPECT_EQ(secondHalf(0, 0), pictures::WALL_CELL);
    // The cursor stood on (0, 1) when Esc came, so leaving the editor must also put the normal
    // picture back there.
    EXPECT_EQ(firstHalf(0, 1), pictures::FREE_CELL);
}

// --- Choosing the start and the target ----------------------------------------------

struct ChoiceCase {
    std::vector<Cell> walls;
    const char* keys;
    Cell chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << '"' << c.keys << "\" choosing row " << c.chosen.row << ", column " << c.chosen.column;
}

class EndpointChoice : public EditingCommands, public ::testing::WithParamInterface<ChoiceCase> {};

// A refused Enter must leave the choice running. If it ended early, keys would be left over.
TEST_P(EndpointChoice, EndsOnlyWithEnterOnAFreeCell) {
    makeMaze(3, 3, GetParam().walls);
    console.pressKeys(GetParam().keys);
    placeTarget();
    EXPECT_EQ((Cell{program.targetRow, program.targetColumn}), GetParam().chosen);
    EXPECT_EQ(console.keysLeft(), 0u);
}

// In the first case row 0 is full and (1, 0) is a wall, so the cursor starts on (1, 1). In the
// second, Enter on the wall (0, 1) is refused and Esc is ignored, until Left leads back to (0, 0).
// In the third the cursor stops at the edges and ends on (2, 2).
INSTANTIATE_TEST_SUITE_P(
    Keys, EndpointChoice,
    ::testing::Values(
        // The cursor starts on the first free cell of the first row that has one.
        ChoiceCase{{{0, 0}, {0, 1}, {0, 2}, {1, 0}}, "Enter", {1, 1}},
        ChoiceCase{{{0, 1}}, "Esc Right Enter Esc Left Enter", {0, 0}},
        ChoiceCase{{}, "Up Left Down Down Down Right Right Right Enter", {2, 2}}));

// The start keeps its cursor picture after the choice, and the target's cursor has to restore that
// picture when it passes over.
TEST_F(EditingCommands, ChosenStartStaysMarkedWhileTheTargetIsChosen) {
    makeMaze(2, 3);
    program.startRow = 0;
    program.startColumn = 0;
    console.pressKeys("Right Enter");  // the old start is forgotten, so (0, 0) goes back
    placeStart();
    EXPECT_EQ(firstHalf(0, 0), pictures::FREE_CELL);
    console.pressKeys("Right Right Enter");  // over the start to (0, 2)
    placeTarget();
    EXPECT_EQ((Cell{program.startRow, program.startColumn}), (Cell{0, 1}));
    EXPECT_EQ((Cell{program.targetRow, program.targetColumn}), (Cell{0, 2}));
    EXPECT_EQ(firstHalf(0, 0), pictures::FREE_CELL);
    // The target's cursor crossed this cell on its way from (0, 0) to (0, 2), yet the mark is
    // still there.
    EXPECT_EQ(firstHalf(0, 1), pictures::CURSOR_FREE);
    EXPECT_EQ(firstHalf(0, 2), pictures::CURSOR_FREE);
}

// Both choices begin on the first free cell, so two plain Enters take (0, 0) twice; the start does
// not block the target.
TEST_F(EditingCommands, TargetMayBeChosenOnTheStart) {
    makeMaze(2, 2);
    console.pressKeys("Enter Enter");
    placeStart();
    placeTarget();
    EXPECT_EQ((Cell{program.startRow, program.startColumn}), (Cell{0, 0}));
    EXPECT_EQ((Cell{program.targetRow, program.targetColumn}), (Cell{0, 0}));
}

TEST_F(EditingCommands, MazeOfWallsSendsTheUserBackToTheEditorUntilACellIsFree) {
    makeMaze(2, 2);
    fillWithWalls();
    watchMessages({"No free space defined!"});
    // The message, the editor left at once, the message again, a freed cell.
    console.pressKeys("Space Esc Space Right Enter Esc Enter");
    // The last Enter needs no move: (0, 1) is the only free cell by then, so the cursor starts
    // there.
    placeStart();
    EXPECT_EQ(seenMessages.size(), 2u);
    EXPECT_EQ((Cell{program.startRow, program.startColumn}), (Cell{0, 1}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

// --- The size prompts ------------------------------------------------------------------

constexpr const char* TOO_SMALL = "Value you put less than valid ones!";
constexpr const char* TOO_LARGE = "Given by you value exceeds valid ones!";

// One answer to a size prompt. A null message means that the size is accepted as typed.
struct SizeCase {
    bool asRows;        // typed into the rows prompt, else the columns prompt
    const char* typed;  // replaces the proposed "8"
    const char* message;
    int size;  // the size the maze gets; 9 is typed after a refusal
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << '"' << c.typed << "\" as " << (c.asRows ? "rows" : "columns") << " giving " << c.size;
}

class SizePrompt : public EditingCommands, public ::testing::WithParamInterface<SizeCase> {
  protected:
    // Queues the keys for one prompt: a plain Enter takes the proposed 8, otherwise the text of
    // the case is typed in its place.
    void answer(const SizeCase& c, bool mine) {
        if (!mine) {
            console.pressKeys("Enter");
            return;
        }
        console.pressKeys("Backspace");
        console.typeText(c.typed);
        console.pressKeys("Enter");
        if (c.message == nullptr) return;
        console.pressKeys("Space");  // presses the message's button
        // A refused text stays in the field, so it takes one Backspace per typed character, five
        // for "65538", before the 9 can go in.
        for (std::size_t i = 0; i < std::string(c.typed).size(); ++i) {
            console.pressKeys("Backspace");
        }
        console.pressKeys("9 Enter");
    }
};

TEST_P(SizePrompt, RefusesSizesOutOfRangeWithTheirMessage) {
    const SizeCase& c = GetParam();
    watchMessages({TOO_SMALL, TOO_LARGE});
    // The columns prompt comes first, so its answer is queued first; exactly one of the two calls
    // types the text of the case.
    answer(c, !c.asRows);
    answer(c, c.asRows);
    console.pressKeys("Esc Enter Enter");  // no walls, start and target on (0, 0)
    const tui::ScreenArray before = tui::screenCells();
    defineMarginsCommand();

    // One refusal must give exactly one message, and an accepted size none.
    const std::vector<std::string> expected =
        c.message == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.message};
    EXPECT_EQ(seenMessages, expected);
    EXPECT_EQ(c.asRows ? program.maze.rows : program.maze.columns, c.size);
    // The other dimension must keep the proposed 8, which shows that the two prompts are not mixed
    // up.
    EXPECT_EQ(c.asRows ? program.maze.columns : program.maze.rows, 8);
    EXPECT_EQ(program.maze.exists, 1);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(tui::screenCells(), before);
}

// The columns go from 2 to 30, and the rows up to 20. 65538 would be a valid 2 if cut to 16 bits,
// so it checks that the range test comes before any such narrowing. Leading blanks and trailing
// letters do not matter, while a text without a number counts as too small.
INSTANTIATE_TEST_SUITE_P(
    Texts, SizePrompt,
    ::testing::Values(SizeCase{false, "1", TOO_SMALL, 9}, SizeCase{false, "abc", TOO_SMALL, 9},
                      SizeCase{false, "-5", TOO_SMALL, 9}, SizeCase{false, "31", TOO_LARGE, 9},
                      SizeCase{false, "65538", TOO_LARGE, 9}, SizeCase{false, " 12", nullptr, 12},
                      SizeCase{false, "12xyz", nullptr, 12}, SizeCase{false, "30", nullptr, 30},
                      SizeCase{false, "2", nullptr, 2}, SizeCase{true, "21", TOO_LARGE, 9},
                      SizeCase{true, "20", nullptr, 20}));

// Space closes the message, Backspace turns 85 into 8 and the next two Enters accept the columns
// and the rows. Esc then leaves the wall editor, and the last two Enters choose the start and the
// target.
TEST_F(EditingCommands, RefusedSizeIsEditedFurtherFromTheTextAsTyped) {
    watchMessages({TOO_SMALL, TOO_LARGE});
    // 8 becomes 85, refused; one Backspace leaves 8.
    console.pressKeys("5 Enter Space Backspace Enter Enter Esc Enter Enter");
    defineMarginsCommand();
    EXPECT_EQ(seenMessages, std::vector<std::string>{TOO_LARGE});
    EXPECT_EQ(program.maze.columns, 8);
}

// --- Commands on a missing or existing maze --------------------------------------------

struct NoMazeCase {
    void (*command)();
    const char* message;
};

void PrintTo(const NoMazeCase& c, std::ostream* out) {
    *out << '"' << c.message << '"';
}

class WithoutMaze : public EditingCommands, public ::testing::WithParamInterface<NoMazeCase> {};

// No maze is made, so the command may only show its message. The single Space closes it, and the
// screen must then be as before.
TEST_P(WithoutMaze, SaysSoAndChangesNothing) {
    watchMessages({GetParam().message});
    const tui::ScreenArray before = tui::screenCells();
    console.pressKeys("Space");
    GetParam().command();
    EXPECT_EQ(seenMessages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(program.maze.exists, 0);
    EXPECT_EQ(tui::screenCells(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, WithoutMaze,
                         ::testing::Values(NoMazeCase{defineWallsCommand, "Labirint's not exist"},
                                           NoMazeCase{clearCommand,
                                                      "You must first define a new labirint!"}));

// The endpoints get values other than 0, so that a reset to 0 would be noticed.
TEST_F(EditingCommands, ClearRemovesTheWallsAndKeepsSizeStartAndTarget) {
    makeMaze(4, 5, {{0, 1}, {3, 4}});
    program.startRow = 1;
    program.targetColumn = 4;
    tui::ScreenCell frameCorner = 0;
    tui::ScreenCell interior = 0;
    std::string messageRow;
    // The message box has to be examined while it waits for its key. The variables live outside
    // the callback so that they can be checked after the command.
    console.onKeyRead([&](std::size_t) {
        frameCorner = HeadlessConsole::cell(20, 10);
        interior = HeadlessConsole::cell(21, 11);
        messageRow = HeadlessConsole::rowText(MESSAGE_ROW);
    });
    console.pressKeys("Space");
    clearCommand();
    EXPECT_TRUE(walls().empty());
    EXPECT_EQ(program.maze.rows, 4);
    EXPECT_EQ(program.maze.columns, 5);
    EXPECT_EQ(program.startRow, 1);
    EXPECT_EQ(program.targetColumn, 4);
    EXPECT_NE(messageRow.find("Labirint's cleared."), std::string::npos);
    // The box is drawn with fill character 0 and a brown frame.
    EXPECT_EQ(tui::cellAttribute(frameCorner) & 0x0F, 6);
    EXPECT_EQ(tui::cellCharacter(interior), 0);
}

// The maze is changed in place: walls are edited, and marks left on visited cells are cleared.
TEST_F(EditingCommands, WallDefinitionEditsTheExistingMazeInsideItsWindow) {
    makeMaze(8, 8, {{2, 2}});
    program.maze.cells[5][5] = static_cast<CellCode>(VISITED_FLAG + 3);
    // Wipes the maze that makeMaze painted, so whatever the callback finds there was drawn by the
    // command itself.
    tui::paintDesktop();
    const tui::ScreenArray before = tui::screenCells();
    std::vector<tui::ScreenCell> seen;
    // Each key read overwrites the list, so it ends up with the screen as it was just before the
    // final Enter.
    console.onKeyRead([&](std::size_t) {
        seen = {firstHalf(2, 2), firstHalf(5, 5), HeadlessConsole::cell(30, 6)};
    });
    // Free (2, 2) again, wall (0, 1); start (0, 0), target (0, 2).
    console.pressKeys("Down Down Right Right Enter Up Up Left Enter Esc Enter Right Right Enter");
    defineWallsCommand();
    EXPECT_EQ(walls(), (std::vector<Cell>{{0, 1}}));
    // The editor never visited (5, 5), so it is the command that turns the visited mark back into
    // a free cell.
    EXPECT_EQ(program.maze.cells[5][5], FREE);
    EXPECT_EQ((Cell{program.startRow, program.startColumn}), (Cell{0, 0}));
    EXPECT_EQ((Cell{program.targetRow, program.targetColumn}), (Cell{0, 2}));
    // While editing: (2, 2) as freed, the visited cell as free, the window's corner.
    EXPECT_EQ(seen[0], pictures::FREE_CELL);
    EXPECT_EQ(seen[1], pictures::FREE_CELL);
    EXPECT_EQ(tui::cellCharacter(seen[2]), 0xC9);
    EXPECT_EQ(tui::screenCells(), before);
}

}  // namespace
}  // namespace mazewalk
