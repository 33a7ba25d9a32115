// The form on the headless console: keys and clicks from a script, the
// screen looked at whenever the program waits for input.
#include "form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tui/headless_console.h>

namespace {

using tui::HeadlessConsole;

// At 80 x 25 the dialog is centred: columns 17 to 62, rows 3 to 20; its
// interior starts at column 18, row 4.
constexpr int LEFT = 17;
constexpr int TOP = 3;
constexpr int WIDTH = 46;
// Both offsets come from halving the free space with integer division: (80 - 46) / 2 = 17 and (25
// - 18) / 2 = 3. A change to the dialog's size moves the positions the tests below look at.
constexpr int HEIGHT = 18;

struct Outcome {
    int status;
    std::string line;
};

// Runs the form to its end. A press of a button plays for 750 ms of the
// virtual clock after the last key: the script ends with one more key a
// second later, which a form that ended as it should never reads.
Outcome runForm(HeadlessConsole& console) {
    console.pause(1000);
    console.pressKeys("F1");
    std::string line;
    const int status = form::run(console, line);
    // One key left means the script was used up and F1 was not: more would mean the form ended
    // early, none that it went on waiting.
    EXPECT_EQ(console.keysLeft(), 1u) << "the form ended with its last key";
    return {status, line};
}

// The text of `count` cells of a row of what the console shows, from a column.
std::string shownText(const HeadlessConsole& console, int row, int column, int count) {
    // The count is in cells, not bytes: a cell adds its whole character, so one box-drawing cell
    // gives three bytes.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += console.presented().at({column + i, row}).text();
    return text;
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(Form, ShowsNewMazeCentredWithItsSevenWidgetsAndTheFocusOnName) {
    HeadlessConsole console;
    tui::screen::Surface first;
    std::optional<tui::screen::Point> cursor;
    console.onKeyRead([&](std::size_t read) {
        // Only the first look is kept, taken before Esc is handled; once run() returns the screen
        // has been cleared.
        if (read > 0) return;
        first = console.presented();
        cursor = console.presentedCursor();
    });
    console.pressKeys("Esc");
    runForm(console);
    const auto at = [&](int row, int column, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += first.at({column + i, row}).text();
        return text;
    };
    // The frame is 1 + 17 + 10 + 17 + 1 = 46 cells, the title with its two spaces being 10.
    EXPECT_EQ(at(TOP, LEFT, 46),
              "\u2554" + repeated("\u2550", 17) + " New maze " + repeated("\u2550", 17) + "\u2557");
    // Widget positions count from the interior, one cell inside the frame, so row 1, column 2 in
    // the dialog is TOP + 2, LEFT + 3 here.
    EXPECT_EQ(at(TOP + 2, LEFT + 3, 26), "Name  " + repeated("\u2591", 20));
    EXPECT_EQ(at(TOP + 4, LEFT + 3, 8), "Rows  10");
    EXPECT_EQ(at(TOP + 6, LEFT + 3, 17), "[X] Show the walk");
    EXPECT_EQ(at(TOP + 8, LEFT + 3, 5), "Speed");
    EXPECT_EQ(at(TOP + 10, LEFT + 3, 10), "(\u2022) Normal");
    EXPECT_EQ(at(TOP + 2, LEFT + 33, 4), "Maze");
    EXPECT_EQ(at(TOP + 3, LEFT + 33, 10), "maze01.lab");
    EXPECT_EQ(at(TOP + 7, LEFT + 33, 11), "maze05.lab\u2193");
    EXPECT_EQ(at(TOP + 14, LEFT + 14, 18), "\u2502 OK \u2502    \u2502 Cancel");
    EXPECT_EQ(at(0, 0, 1), "\u2584") << "the desktop";
    // The label starts at LEFT + 3, and its width of 6 puts the empty field's first cell at LEFT +
    // 9.
    EXPECT_EQ(cursor, (tui::screen::Point{LEFT + 9, TOP + 2})) << "in the Name field";
}

TEST(Form, FillsAnyScreenAndCentresTheDialogOnItAgainAfterAResize) {
    HeadlessConsole console({120, 40});
    std::vector<std::string> corners;
    std::vector<std::string> lastCells;
    console.onKeyRead([&](std::size_t) {
        const tui::screen::Size size = console.presented().size();
        // The corner is looked for where centring puts it at the current size: row 11, column 37
        // at 120 x 40, and row 21, column 77 at 200 x 60.
        corners.push_back(
            shownText(console, (size.height - HEIGHT) / 2, (size.width - WIDTH) / 2, 1));
        lastCells.push_back(shownText(console, size.height - 1, size.width - 1, 1));
    });
    console.pressKeys("Tab");
    console.resize(200, 60);
    console.pressKeys("Tab");
    console.resize(80, 25);
    console.pressKeys("Esc");
    EXPECT_EQ(runForm(console).status, 1);
    // Five events give five looks, each taken before its event is handled: two at 120 x 40, two at
    // 200 x 60 and one at 80 x 25.
    EXPECT_EQ(corners,
              (std::vector<std::string>{"\u2554", "\u2554", "\u2554", "\u2554", "\u2554"}));
    EXPECT_EQ(lastCells,
              (std::vector<std::string>{"\u2584", "\u2584", "\u2584", "\u2584", "\u2584"}))
        << "the desktop reaches the last cell at every size";
}

TEST(Form, TheNameTakesTextBeyondAsciiAndTheLinePrintsItBackExactly) {
    HeadlessConsole console;
    console.typeText("Caf\x82 \x9c");  // é and £ as the console's keys type them
    console.pressKeys("Enter");
    const Outcome run = runForm(console);
    EXPECT_EQ(run.line, "name=Caf\xc3\xa9 \xc2\xa3 rows=10 walk=yes speed=normal maze=maze01.lab");
}

TEST(Form, OkRightAwayReportsTheDefaults) {
    HeadlessConsole console;
    console.pressKeys("Enter");
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=10 walk=yes speed=normal maze=maze01.lab");
    EXPECT_EQ(shownText(console, TOP, 0, 80), std::string(80, ' ')) << "the screen is cleared";
}

TEST(Form, EveryWidgetAnswersItsKeysInTheFocusOrder) {
    HeadlessConsole console;
    console.typeText("Maze one");
    // Backspace twice empties the 10 before the 7; Space clears the check box and Down moves
    // Normal to Fast. In the list a page is five entries, so the choice goes 1, 6, 11, then 12
    // where it stops at the end, back to 7 and down to 8.
    console.pressKeys("Tab Backspace Backspace 7 Tab Space Tab Down Tab PgDn PgDn PgDn PgUp");
    console.pressKeys("Down Enter");
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name=Maze one rows=7 walk=no speed=fast maze=maze08.lab");
}

TEST(Form, ShiftTabWalksBackAndEnterOnOkAccepts) {
    HeadlessConsole console;
    // The focus wraps backwards from Name to Cancel, then OK, then the list, where End picks the
    // twelfth entry. Two more steps back reach Speed and the check box; three Tabs forward return
    // to OK.
    console.pressKeys(
        "Shift+Tab Shift+Tab Shift+Tab End Shift+Tab Up Shift+Tab Space Tab Tab Tab Enter");
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=10 walk=no speed=slow maze=maze12.lab");
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct CancelCase {
    const char* name;
    const char* keys;
};

class FormCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(FormCancel, PrintsCancelledWithStatusOne) {
    HeadlessConsole console;
    console.pressKeys(GetParam().keys);
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.line, "cancelled");
}

INSTANTIATE_TEST_SUITE_P(Keys, FormCancel,
                         ::testing::Values(CancelCase{"EscOnName", "Esc"},
                                           CancelCase{"EscInTheList", "Tab Tab Tab Tab Down Esc"},
                                           CancelCase{"EnterOnCancel", "Shift+Tab Enter"},
                                           CancelCase{"SpaceOnCancel", "Shift+Tab Space"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form, RowsOutsideTwoToTwentyAreRefusedInAMessageBoxAndTheFocusGoesBackToRows) {
    HeadlessConsole console;
    std::vector<std::string> boxRow;
    std::vector<std::optional<tui::screen::Point>> cursors;
    console.onKeyRead([&](std::size_t) {
        boxRow.push_back(shownText(console, 11, 0, 80));
        cursors.push_back(console.presentedCursor());
    });
    // 10 becomes 1, then 21, then 5; each bad one is refused. The keys come a
    // second apart, each after the press before it is over.
    for (const char* key : {"Tab", "Backspace", "Tab", "Tab", "Tab", "Tab", "Enter", "x", "Home",
                            "2", "Enter", "Space", "End", "Backspace", "Backspace", "5", "Enter"}) {
        console.pause(1000);
        console.pressKeys(key);
    }
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=5 walk=yes speed=normal maze=maze01.lab");
    // One look per key, so the index is the key's place in the script, from 0, and shows the
    // screen before that key acts: look 7 follows the first Enter, look 11 the second. ASSERT
    // stops the test here, as the lookups below would run past the end of a shorter vector.
    ASSERT_EQ(boxRow.size(), 17u);
    const auto shownAt = [&](std::size_t read) {
        return boxRow[read].find("Rows must be 2 to 20") != std::string::npos;
    };
    EXPECT_TRUE(shownAt(7)) << boxRow[7];
    EXPECT_EQ(cursors[7], std::nullopt) << "hidden under the box";
    EXPECT_FALSE(shownAt(8)) << "a key closed it";
    // One cell past the field's start at LEFT + 9, after the 1 that is left of 10.
    EXPECT_EQ(cursors[8], (tui::screen::Point{LEFT + 10, TOP + 4})) << "back on Rows";
    EXPECT_TRUE(shownAt(11)) << "21 refused too";
}

TEST(Form, TheMouseWorksOnEveryWidget) {
    HeadlessConsole console;
    console.click(LEFT + 12, TOP + 2);  // the Name field
    console.typeText("Mouse");
    console.click(LEFT + 3, TOP + 4);  // the Rows label
    console.pressKeys("Backspace Backspace 9");
    console.click(LEFT + 12, TOP + 6);  // the check box's label
    console.click(LEFT + 6, TOP + 11);  // "Fast"
    // The list's first entry is at TOP + 3, so TOP + 5 is the third; one notch of the wheel then
    // moves the choice to the fourth.
    console.click(LEFT + 34, TOP + 5);  // maze03.lab
    console.wheelDown(LEFT + 34, TOP + 5);
    console.click(LEFT + 16, TOP + 14);  // OK
    const Outcome run = runForm(console);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name=Mouse rows=9 walk=no speed=fast maze=maze04.lab");
}

TEST(Form, AClickOnCancelOrARightClickCancels) {
    for (const bool onCancel : {true, false}) {
        HeadlessConsole console;
        if (onCancel) {
            console.click(LEFT + 27, TOP + 14);
        } else {
            console.rightClick(0, 0);
        }
        EXPECT_EQ(runForm(console).status, 1);
    }
}

}  // namespace
