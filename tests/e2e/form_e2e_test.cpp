// The form example as built against the installed package, in a real
// terminal emulator: worked by the keys and by the mouse, its one line of
// output on the terminal afterwards and its status as the shell sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

// The dialog is centred: columns 17 to 62, rows 3 to 20.
constexpr int LEFT = 17;
constexpr int TOP = 3;

std::string formPath() {
    const char* path = std::getenv("FORM_PATH");
    return path == nullptr ? std::string() : path;
}

class FormInPane : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(formPath().empty()) << "FORM_PATH is not set"; }
};

bool showsDialog(const Screen& screen) {
    return screen.text(TOP).find(" New maze ") != std::string::npos &&
           screen.text(TOP + 14).find("Cancel") != std::string::npos;
}

bool showsText(const Screen& screen, const std::string& text) {
    return screen.contains(text);
}

TEST_F(FormInPane, KeysFillEveryWidgetAndOkPrintsTheAnswers) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().typeText("Hedge");
    pane.tmux().sendKeys({"Tab", "BSpace", "BSpace"});
    pane.tmux().typeText("8");
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) {
        return s.text(TOP + 4, LEFT + 3, LEFT + 10) == "Rows  8\xe2\x96\x91";
    })) << pane.screen().text(TOP + 4);
    pane.tmux().sendKeys({"Tab", "Space", "Tab", "Down", "Tab", "PageDown", "Down"});
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return s.text(TOP + 6, LEFT + 3, LEFT + 5) == "[ ]"; }));
    pane.tmux().sendKeys({"Enter"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return showsText(s, "name=Hedge rows=8 walk=no speed=fast maze=maze07.lab");
    })) << pane.screen().text(0);
}

TEST_F(FormInPane, ClicksWorkEveryWidgetAndPressOk) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().click(LEFT + 3, TOP + 6);   // the check box
    pane.tmux().click(LEFT + 4, TOP + 9);   // "Slow"
    pane.tmux().click(LEFT + 35, TOP + 7);  // maze05.lab
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) {
        return s.text(TOP + 9, LEFT + 3, LEFT + 5) == "(\xe2\x80\xa2)";
    })) << pane.screen().text(TOP + 9);
    pane.tmux().click(LEFT + 12, TOP + 2);  // the Name field
    pane.tmux().typeText("Clicked");
    pane.tmux().click(LEFT + 16, TOP + 14);  // OK
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return showsText(s, "name=Clicked rows=10 walk=no speed=slow maze=maze05.lab");
    }));
}

TEST_F(FormInPane, BadRowsAreRefusedInAMessageBoxThenFixed) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().sendKeys({"Tab", "End", "BSpace", "Enter"});
    ASSERT_TRUE(
        pane.waitForScreen([](const Screen& s) { return showsText(s, "Rows must be 2 to 20"); }));
    pane.tmux().typeText("x");
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return !showsText(s, "Rows must be 2 to 20") && showsDialog(s); }));
    pane.tmux().typeText("2");
    pane.tmux().sendKeys({"Enter"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return showsText(s, "name= rows=12 walk=yes speed=normal maze=maze01.lab");
    }));
}

// Typed on a real terminal, CJK reaches the Name field and its line prints
// it back. The pane's text is compared, not its columns: the screen parser
// counts a cell for each code point, where a wide character takes two.
TEST_F(FormInPane, CjkTypedIntoTheNameIsPrintedBack) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().typeText("\xe6\x9d\x8e\xe9\x9b\xb7");  // 李雷
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) {
        return showsText(s, "Name  \xe6\x9d\x8e\xe9\x9b\xb7");
    })) << pane.screen().text(TOP + 2);
    pane.tmux().sendKeys({"Enter"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return showsText(s, "name=\xe6\x9d\x8e\xe9\x9b\xb7 rows=");
    })) << pane.screen().text(0);
}

TEST_F(FormInPane, ShiftTabToCancelAndEnterCancels) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().sendKeys({"BTab", "Enter"});
    EXPECT_EQ(pane.waitForStatus(), 1) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) { return showsText(s, "cancelled"); }));
}

TEST_F(FormInPane, EscCancels) {
    ProgramInPane pane({.program = formPath()});
    ASSERT_TRUE(pane.waitForScreen(showsDialog)) << pane.stateFile("stderr");
    pane.tmux().sendKeys({"Tab", "Tab", "Escape"});
    EXPECT_EQ(pane.waitForStatus(), 1) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) { return showsText(s, "cancelled"); }));
}

}  // namespace
}  // namespace tui::e2e
