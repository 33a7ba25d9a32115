#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/ui/dialog.h>
#include <tui/ui/menu_bar.h>
#include <tui/ui/screen.h>
#include <tui/ui/text_field.h>

#include "scripted_display.h"

namespace tui::ui {
namespace {

using Screen = HeadlessConsole;

// File (Open, Recent > a.lab b.lab, Quit), Edit (Undo) and Help, each command
// noting its name.
struct Menus {
    std::vector<std::string> ran;
    std::function<void()> note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    MenuBar bar{{.entries = {
                     {"File",
                      {{"Open", note("Open")},
                       {"Recent", {{"a.lab", note("a.lab")}, {"b.lab", note("b.lab")}}},
                       {"Quit", note("Quit")}}},
                     {"Edit", {{"Undo", note("Undo")}}},
                     {"Help", note("Help")},
                 }}};
};

TEST(MenuBar, DrawsTheClassicBarWithTheLabelsSideBySide) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    Menus menus;
    menus.bar.show();
    EXPECT_EQ(Screen::rowText(1, 0, 16),
              "\xb3"
              "File\xb0"
              "Edit\xb0"
              "Help\xb0\xb0");
    EXPECT_EQ(Screen::character(0, 0), 0xDA);
    EXPECT_EQ(Screen::character(79, 2), 0xD9);
    EXPECT_EQ(Screen::attribute(6, 1), 0x24) << "red on green";
    // The highlight: the first label and the cell after it.
    EXPECT_EQ(Screen::rowAttributes(1, 1, 6),
              (std::vector<std::uint8_t>{0x8B, 0x8B, 0x8B, 0x8B, 0x8B, 0x24}));
    EXPECT_EQ(menus.bar.labelRect(1), (Rect{6, 1, 4, 1}));
    menus.bar.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(MenuBar, APullDownOpensUnderItsLabelWithoutCounting) {
    HeadlessConsole console;
    Menus menus;
    menus.bar.show();
    menus.bar.handle(keys::RIGHT);
    menus.bar.handle(keys::ENTER);
    ASSERT_EQ(menus.bar.openMenus().size(), 1u);
    const Rect pullDown = menus.bar.openMenus()[0];
    EXPECT_EQ(pullDown, (Rect{5, 3, 22, 3}));
    EXPECT_EQ(Screen::rowText(4, 5, 10), "\xb3Undo\xf9");
    EXPECT_EQ(Screen::attribute(6, 4), 0x8B) << "the highlight bar";
    EXPECT_EQ(Screen::attribute(7, 6), 0x08) << "the drop shadow";
}

TEST(MenuBar, ChoosingAnEntryRunsItsCommandClosesTheMenusAndReportsIt) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    console.pressKeys("Down Down Right Down Enter");
    Menus menus;
    const MenuEntry* chosen = menus.bar.run();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->label, "b.lab");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"b.lab"}));
    EXPECT_EQ(screenCells(), before);
}

struct WalkCase {
    const char* name;
    const char* keys;
    std::vector<std::size_t> highlighted;
};

class MenuWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(MenuWalk, KeysWalkTheBarAndThePullDowns) {
    HeadlessConsole console;
    console.pressKeys(GetParam().keys);
    Menus menus;
    menus.bar.show();
    while (console.keysLeft() > 0)
        menus.bar.handle(readInput());
    EXPECT_EQ(menus.bar.highlighted(), GetParam().highlighted);
    EXPECT_EQ(menus.bar.openMenus().size(), GetParam().highlighted.size() - 1);
    EXPECT_FALSE(menus.bar.finished());
    EXPECT_TRUE(menus.ran.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuWalk,
    ::testing::Values(WalkCase{"RightOnTheBar", "Right", {1}},
                      WalkCase{"LeftWrapsToTheLast", "Left", {2}},
                      WalkCase{"RightWrapsToTheFirst", "Right Right Right", {0}},
                      WalkCase{"DownOpens", "Down", {0, 0}},
                      WalkCase{"UpWrapsInThePullDown", "Down Up", {0, 2}},
                      WalkCase{"EnterOpensTheSubmenu", "Enter Down Enter", {0, 1, 0}},
                      WalkCase{"RightOpensTheSubmenu", "Enter Down Right Down", {0, 1, 1}},
                      WalkCase{"LeftClosesTheSubmenu", "Enter Down Right Left", {0, 1}},
                      WalkCase{"EscClosesOneLevel", "Enter Down Right Esc", {0, 1}},
                      WalkCase{"EscClosesThePullDown", "Down Esc", {0}},
                      WalkCase{"RightMovesToTheNextPullDown", "Down Right", {1, 0}},
                      WalkCase{"LeftMovesToThePreviousBarEntry", "Down Left", {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuBar, EscOnTheBarEndsWithNothingChosen) {
    HeadlessConsole console;
    console.pressKeys("Down Esc Esc");
    Menus menus;
    EXPECT_EQ(menus.bar.run(), nullptr);
    EXPECT_TRUE(menus.ran.empty());
}

TEST(MenuBar, ClicksGoToALabelOrAnEntryAndOpenOrChooseIt) {
    HeadlessConsole console;
    Menus menus;
    menus.bar.show();
    EXPECT_TRUE(menus.bar.handle(MouseEvent{MouseEvent::Kind::LeftClick, 2, 1}));
    EXPECT_EQ(menus.bar.highlighted(), (std::vector<std::size_t>{0, 0}));
    const Rect file = menus.bar.openMenus()[0];
    EXPECT_TRUE(
        menus.bar.handle(MouseEvent{MouseEvent::Kind::LeftClick, file.column + 3, file.row + 2}));
    ASSERT_EQ(menus.bar.openMenus().size(), 2u);
    const Rect recent = menus.bar.openMenus()[1];
    EXPECT_EQ(recent.row, file.row + 2) << "beside its entry";
    EXPECT_EQ(recent.column, file.right() + 1);
    EXPECT_TRUE(menus.bar.handle(MouseEvent{MouseEvent::Kind::LeftClick, 60, 20}));
    EXPECT_TRUE(menus.bar.openMenus().empty()) << "a click elsewhere closes them";
    EXPECT_FALSE(menus.bar.handle(MouseEvent{MouseEvent::Kind::LeftClick, 60, 20}));
    EXPECT_TRUE(menus.bar.handle(MouseEvent{MouseEvent::Kind::LeftClick, 12, 1}));
    EXPECT_TRUE(menus.bar.finished());
    EXPECT_EQ(menus.bar.chosen()->label, "Help");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"Help"}));
    EXPECT_FALSE(menus.bar.handle(keys::RIGHT)) << "finished until reset";
    menus.bar.reset();
    EXPECT_TRUE(menus.bar.handle(keys::RIGHT));
}

TEST(MenuBar, PullDownsNearTheEdgesMoveInToStayOnTheScreen) {
    HeadlessConsole console;
    std::vector<MenuEntry> bar;
    for (const char* label : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                              "Nine", "Ten", "Eleven", "Last"})
        bar.emplace_back(label, std::vector<MenuEntry>{{"Deeper", {{"x", [] {}}}}});
    MenuBar menus({.entries = bar, .row = 19});
    menus.show();
    menus.handle(keys::LEFT);
    menus.handle(keys::DOWN);
    menus.handle(keys::ENTER);
    for (const Rect& rect : menus.openMenus()) {
        EXPECT_TRUE(SCREEN.encloses(withShadow(rect))) << describe(rect);
    }
    EXPECT_EQ(menus.openMenus()[0].row, 25 - 3 - 1) << "moved up from row 22";
}

TEST(MenuBar, RefusesLabelsThatDoNotFitOrCannotBeShown) {
    std::vector<MenuEntry> wide;
    for (int i = 0; i < 10; ++i)
        wide.emplace_back("Label" + std::to_string(i) + "xx", [] {});
    EXPECT_THROW(MenuBar({.entries = wide}), std::invalid_argument);
    EXPECT_THROW(MenuBar({.entries = {{"F", {{"\xe2\x82\xac", [] {}}}}}}), std::invalid_argument);
    EXPECT_THROW(MenuBar({.row = 23}), RectError);
}

// A screen with two live objects in a loop the program owns: clicks go to
// the bar when they fall on it or a menu is open, the rest to the dialog.
TEST(MenuBar, LivesBesideADialogInALoopTheProgramOwns) {
    HeadlessConsole console;
    Menus menus;
    testing::ScriptedDisplay display;
    ui::Screen screen(display);
    Dialog dialog(screen, {.title = "Note", .rect = Rect{20, 8, 30, 7}});
    TextField& note = dialog.add(TextField({.width = 20}), {.row = 1, .column = 1});
    dialog.add(Button({.label = "OK"}), {.row = 2, .column = 1});
    console.typeText("ab");
    console.click(2, 1);    // File opens over nothing of the dialog's
    console.click(60, 20);  // and closes
    console.typeText("c");
    console.click(12, 1);  // Help runs
    console.pressKeys("Enter");
    menus.bar.show();
    dialog.show();
    std::vector<std::size_t> openWhileTyping;
    while (!dialog.finished()) {
        const InputEvent input = readInput();
        const MouseEvent* mouse = mouseEventOf(input);
        if (mouse != nullptr && menus.bar.handle(input)) {
            if (menus.bar.finished()) menus.bar.reset();
            continue;
        }
        openWhileTyping.push_back(menus.bar.openMenus().size());
        dialog.handle(input);
        while (const std::optional<Dialog::TimePoint> due = dialog.nextDeadline())
            dialog.tick(*due);
    }
    EXPECT_EQ(note.text(), "abc");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"Help"}));
    EXPECT_EQ(openWhileTyping, (std::vector<std::size_t>{0, 0, 0, 0}));
    EXPECT_NE(dialog.result(), nullptr);
}

TEST(MenuBar, IsAValueThatCopiesAndMoves) {
    HeadlessConsole console;
    console.pressKeys("Right Enter Enter Enter Enter");
    Menus menus;
    std::vector<MenuBar> bars;
    bars.push_back(menus.bar);
    bars.push_back(std::move(menus.bar));
    EXPECT_EQ(bars[0].run()->label, "Undo");
    EXPECT_EQ(bars[1].run()->label, "Open");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"Undo", "Open"}));
}

}  // namespace
}  // namespace tui::ui
