// The form on the headless console: keys and clicks from a script, the
// screen looked at whenever the program waits for input.
#include "form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>

namespace {

using tui::HeadlessConsole;

// The dialog is centred: columns 17 to 62, rows 3 to 20; its interior starts
// at column 18, row 4.
constexpr int LEFT = 17;
constexpr int TOP = 3;

struct Outcome {
    int status;
    std::string line;
};

Outcome runForm() {
    std::string line;
    const int status = form::run(line);
    return {status, line};
}

TEST(Form, ShowsNewMazeCentredWithItsSevenWidgetsAndTheFocusOnName) {
    HeadlessConsole console;
    std::vector<std::string> screen;
    std::optional<tui::CursorPosition> cursor;
    console.onKeyRead([&](std::size_t read) {
        if (read > 0) return;
        screen = HeadlessConsole::screenText();
        cursor = HeadlessConsole::cursor();
    });
    console.pressKeys("Esc");
    runForm();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen[TOP].substr(LEFT, 46),
              "\xc9" + std::string(17, '\xcd') + " New maze " + std::string(17, '\xcd') + "\xbb");
    EXPECT_EQ(screen[TOP + 2].substr(LEFT + 3, 26), "Name  " + std::string(20, '\xb0'));
    EXPECT_EQ(screen[TOP + 4].substr(LEFT + 3, 8), "Rows  10");
    EXPECT_EQ(screen[TOP + 6].substr(LEFT + 3, 17), "[X] Show the walk");
    EXPECT_EQ(screen[TOP + 8].substr(LEFT + 3, 5), "Speed");
    EXPECT_EQ(screen[TOP + 10].substr(LEFT + 3, 10), "(\x07) Normal");
    EXPECT_EQ(screen[TOP + 2].substr(LEFT + 33, 4), "Maze");
    EXPECT_EQ(screen[TOP + 3].substr(LEFT + 33, 10), "maze01.lab");
    EXPECT_EQ(screen[TOP + 7].substr(LEFT + 33, 11), "maze05.lab\x19");
    EXPECT_EQ(screen[TOP + 14].substr(LEFT + 14, 18), "\xb3 OK \xb3    \xb3 Cancel");
    EXPECT_EQ(cursor, (tui::CursorPosition{LEFT + 9, TOP + 2})) << "in the Name field";
}

TEST(Form, OkRightAwayReportsTheDefaults) {
    HeadlessConsole console;
    console.pressKeys("Enter");
    const Outcome run = runForm();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=10 walk=yes speed=normal maze=maze01.lab");
    EXPECT_EQ(HeadlessConsole::rowText(TOP), std::string(80, ' ')) << "the screen is cleared";
}

TEST(Form, EveryWidgetAnswersItsKeysInTheFocusOrder) {
    HeadlessConsole console;
    console.typeText("Maze one");
    console.pressKeys("Tab Backspace Backspace 7 Tab Space Tab Down Tab PgDn PgDn PgDn PgUp");
    console.pressKeys("Down Enter");
    const Outcome run = runForm();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name=Maze one rows=7 walk=no speed=fast maze=maze08.lab");
}

TEST(Form, ShiftTabWalksBackAndEnterOnOkAccepts) {
    HeadlessConsole console;
    console.pressKeys(
        "Shift+Tab Shift+Tab Shift+Tab End Shift+Tab Up Shift+Tab Space Tab Tab Tab Enter");
    const Outcome run = runForm();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=10 walk=no speed=slow maze=maze12.lab");
}

struct CancelCase {
    const char* name;
    const char* keys;
};

class FormCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(FormCancel, PrintsCancelledWithStatusOne) {
    HeadlessConsole console;
    console.pressKeys(GetParam().keys);
    const Outcome run = runForm();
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
    std::vector<std::optional<tui::CursorPosition>> cursors;
    console.onKeyRead([&](std::size_t) {
        boxRow.push_back(HeadlessConsole::rowText(11));
        cursors.push_back(HeadlessConsole::cursor());
    });
    // 10 becomes 1, then 21, then 5; each bad one is refused.
    console.pressKeys("Tab Backspace Tab Tab Tab Tab Enter x Home 2 Enter Space");
    console.pressKeys("End Backspace Backspace 5 Enter");
    const Outcome run = runForm();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.line, "name= rows=5 walk=yes speed=normal maze=maze01.lab");
    ASSERT_EQ(boxRow.size(), 17u);
    EXPECT_NE(boxRow[7].find("Rows must be 2 to 20"), std::string::npos) << boxRow[7];
    EXPECT_EQ(cursors[7], (tui::CursorPosition{0, 25})) << "hidden under the box";
    EXPECT_EQ(boxRow[8].find("Rows must be 2 to 20"), std::string::npos) << "a key closed it";
    EXPECT_EQ(cursors[8], (tui::CursorPosition{LEFT + 10, TOP + 4})) << "back on Rows";
    EXPECT_NE(boxRow[11].find("Rows must be 2 to 20"), std::string::npos) << "21 refused too";
}

TEST(Form, TheMouseWorksOnEveryWidget) {
    HeadlessConsole console;
    console.click(LEFT + 12, TOP + 2);  // the Name field
    console.typeText("Mouse");
    console.click(LEFT + 3, TOP + 4);  // the Rows label
    console.pressKeys("Backspace Backspace 9");
    console.click(LEFT + 12, TOP + 6);  // the check box's label
    console.click(LEFT + 6, TOP + 11);  // "Fast"
    console.click(LEFT + 34, TOP + 5);  // maze03.lab
    console.wheelDown(LEFT + 34, TOP + 5);
    console.click(LEFT + 16, TOP + 14);  // OK
    const Outcome run = runForm();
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
        EXPECT_EQ(runForm().status, 1);
    }
}

}  // namespace
