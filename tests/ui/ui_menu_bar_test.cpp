/*
 * Drives a menu bar with keys and mouse events on a headless console and checks the cells drawn,
 * the path of highlighted entries, the open pull-downs and the commands run. A bar is shown on a
 * screen, takes the keys through activate, F10, an Alt letter or a click, and gives them back when
 * a command runs or the user leaves. handle reports whether the bar used an input, which tells a
 * caller what to pass on. The later tests use bars of their own to cover small screens, shortcuts,
 * commands that throw or replace their bar, and copying and moving.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/ui/menu_bar.h>
#include <tui/ui/screen.h>

#include "surface_checks.h"

namespace tui::ui {
namespace {

using testing::sixteen;
using testing::surfaceRowText;

const std::string BAR = "\xe2\x94\x82";          // │
const std::string LIGHT_SHADE = "\xe2\x96\x91";  // ░
const std::string BULLET = "\xe2\x88\x99";       // ∙
const screen::Style MENU = sixteen(4, 2);        // red on green
const screen::Style HIGHLIGHT = sixteen(11, 8);  // light cyan on dark gray

// File (Open, Recent > a.lab b.lab, Quit), Edit (Undo) and Help, their
// letters marked, each command noting its name, on a screen of its own.
struct Menus {
    // The screen is built on the display, so display must stay declared before it; bar comes last
    // and is therefore destroyed first.
    explicit Menus(screen::Size size = {80, 25}) : display(size), screen(display) {}
    std::vector<std::string> ran;
    // The command keeps a pointer to this object, so a Menus must stay where it was built. Copies
    // of the bar still write to the same ran.
    std::function<void()> note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    // Hands the bar every key in the names, in order.
    void press(std::string_view names) {
        // The keys are queued on the display first, then fed to the bar one by one; what handle
        // returns is dropped, so unused keys pass silently.
        display.pressKeys(names);
        while (display.keysLeft() > 0)
            bar.handle(display.nextInput());
    }
    const screen::Surface& shown() { return screen.composed(); }

    HeadlessConsole display;
    Screen screen;
    // With the frame in column 0 and one cell between labels, File covers columns 1 to 4, Edit 6
    // to 9 and Help 11 to 14. The clicks and cell checks below rely on these places.
    MenuBar bar{{.entries = {
                     {"&File",
                      {{"Open", note("Open")},
                       {"Recent", {{"a.lab", note("a.lab")}, {"b.lab", note("b.lab")}}},
                       {"Quit", note("Quit")}}},
                     {"&Edit", {{"Undo", note("Undo")}}},
                     {"&Help", note("Help")},
                 }}};
};

// Replaces the attributes outright and keeps the colours; the style comes by value, so MENU and
// HIGHLIGHT stay as they are.
screen::Style underlined(screen::Style style) {
    style.attributes = screen::Attributes::Underline;
    return style;
}

MouseEvent leftClick(int column, int row) {
    return {MouseEvent::Kind::LeftClick, column, row};
}

TEST(MenuBar, DrawsTheClassicBarWithTheLabelsSideBySide) {
    Menus menus;
    // A copy, not a reference, since it is compared with the screen after the bar has come and
    // gone.
    const screen::Surface before = menus.shown();
    menus.bar.show(menus.screen);
    const screen::Surface& shown = menus.shown();
    // The end column is inclusive: 0 to 16 is 17 cells, namely the frame, three labels of four and
    // four shaded cells.
    EXPECT_EQ(surfaceRowText(shown, 1, 0, 16), BAR + "File" + LIGHT_SHADE + "Edit" + LIGHT_SHADE +
                                                   "Help" + LIGHT_SHADE + LIGHT_SHADE);
    EXPECT_EQ(shown.at({0, 0}).text(), "\xe2\x94\x8c");
    EXPECT_EQ(shown.at({79, 2}).text(), "\xe2\x94\x98");
    // Column 7 is the second letter of Edit; column 6 holds the marked one and would be
    // underlined.
    EXPECT_EQ(shown.at({7, 1}).style(), MENU);
    EXPECT_EQ(shown.at({2, 1}).style(), MENU) << "no highlight without the keys";
    EXPECT_EQ(shown.at({1, 1}).style(), underlined(MENU)) << "the marked letter";
    menus.bar.activate();
    // The highlight: the first label and the cell after it.
    EXPECT_EQ(menus.shown().at({1, 1}).style(), underlined(HIGHLIGHT));
    // Starts at 2 because the underlined letter in column 1 has a style of its own.
    for (int column = 2; column <= 5; ++column)
        EXPECT_EQ(menus.shown().at({column, 1}).style(), HIGHLIGHT) << column;
    EXPECT_EQ(menus.shown().at({7, 1}).style(), MENU);
    EXPECT_EQ(menus.bar.labelRect(1), (screen::Rect{6, 1, 4, 1}));
    menus.bar.hide();
    EXPECT_EQ(menus.shown(), before);
}

TEST(MenuBar, SpansTheScreensWidthAndFollowsAResize) {
    Menus menus({120, 30});
    menus.bar.show(menus.screen);
    EXPECT_EQ(menus.shown().at({119, 0}).text(), "\xe2\x94\x90");
    menus.display.resize(50, 12);
    // The order matters: the display changes size, the screen follows the input that reports it,
    // and only then can the bar lay itself out to the new width.
    menus.screen.follow(menus.display.nextInput());
    menus.bar.layOut();
    EXPECT_EQ(menus.bar.rect(), (screen::Rect{0, 0, 50, 3}));
    EXPECT_EQ(menus.shown().at({49, 0}).text(), "\xe2\x94\x90");
}

TEST(MenuBar, APullDownOpensUnderItsLabelWithoutCounting) {
    Menus menus;
    menus.bar.show(menus.screen);
    menus.press("F10 Right Enter");
    ASSERT_EQ(menus.bar.openMenus().size(), 1u);
    // The frame stands one column left of the label at 6, so the entry's text lines up under it.
    // Row 3 is the first below the three-row bar, and one entry plus the frame makes three rows.
    EXPECT_EQ(menus.bar.openMenus()[0], (screen::Rect{5, 3, 22, 3}));
    EXPECT_EQ(surfaceRowText(menus.shown(), 4, 5, 10), BAR + "Undo" + BULLET);
    EXPECT_EQ(menus.shown().at({6, 4}).style(), HIGHLIGHT) << "the highlight bar";
    // The menu ends at row 5; its shadow lies one row lower and begins two columns in, at 5 + 2 =
    // 7.
    EXPECT_EQ(menus.shown().at({7, 6}).style(), sixteen(8, 0)) << "the drop shadow";
}

TEST(MenuBar, ChoosingAnEntryRunsItsCommandClosesTheMenusAndGivesTheKeysBack) {
    Menus menus;
    menus.bar.show(menus.screen);
    const screen::Surface idle = menus.shown();
    // F10 takes the keys on File, Down opens it on Open, Down moves to Recent, Right opens the
    // submenu and Down reaches b.lab, which Enter runs.
    menus.press("F10 Down Down Right Down Enter");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(menus.bar.chosen(), nullptr);
    EXPECT_EQ(menus.bar.chosen()->label, "b.lab");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"b.lab"}));
    EXPECT_FALSE(menus.bar.active());
    EXPECT_EQ(menus.shown(), idle);
}

// highlighted lists one index per level, the bar's entry first and the innermost menu's last.
struct WalkCase {
    const char* name;
    const char* keys;
    std::vector<std::size_t> highlighted;
};

class MenuWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(MenuWalk, KeysWalkTheBarAndThePullDowns) {
    Menus menus;
    menus.bar.show(menus.screen);
    menus.bar.activate();
    menus.press(GetParam().keys);
    EXPECT_EQ(menus.bar.highlighted(), GetParam().highlighted);
    // The bar's own index has no pull-down, hence one fewer.
    EXPECT_EQ(menus.bar.openMenus().size(), GetParam().highlighted.size() - 1);
    EXPECT_TRUE(menus.bar.active());
    EXPECT_TRUE(menus.ran.empty());
}

// Each walk starts on File with nothing open. Right opens a submenu where the entry has one, as
// Recent does, and otherwise moves to the next label. With a pull-down open, moving to Edit opens
// its menu, {1, 0}, but Help holds a command instead of entries, so Down Left ends at {2} with
// nothing open.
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
                      WalkCase{"LeftMovesToThePreviousBarEntry", "Down Left", {2}},
                      WalkCase{"LettersPickOnTheBarAndInThePullDown", "e", {1, 0}},
                      WalkCase{"KeysThatMeanNothingStayWithTheBar", "x Home Tab", {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuBar, EscOrF10OnTheBarGivesTheKeysBackWithNothingChosen) {
    // Esc goes back one level at a time, so it takes two here; F10 leaves from inside the
    // pull-down at once.
    for (const char* keys : {"F10 Down Esc Esc", "F10 Down F10"}) {
        Menus menus;
        menus.bar.show(menus.screen);
        menus.press(keys);
        EXPECT_FALSE(menus.bar.active()) << keys;
        EXPECT_TRUE(menus.bar.openMenus().empty()) << keys;
        EXPECT_EQ(menus.bar.chosen(), nullptr) << keys;
        EXPECT_TRUE(menus.ran.empty()) << keys;
    }
}

TEST(MenuBar, WithoutTheKeysItTakesOnlyF10AltLettersAndShortcuts) {
    Menus menus;
    menus.bar.show(menus.screen);
    // Even f, the marked letter of File, is passed on while the bar does not have the keys.
    for (const KeyCode key : {keys::LEFT, keys::ENTER, keys::ESC, KeyCode{'f'}, keys::DOWN})
        EXPECT_FALSE(menus.bar.handle(key)) << key;
    EXPECT_TRUE(menus.bar.handle(altKey('e')));
    EXPECT_TRUE(menus.bar.active());
    EXPECT_EQ(menus.bar.highlighted(), (std::vector<std::size_t>{1, 0})) << "Edit is open";
    EXPECT_TRUE(menus.bar.handle(altKey('f'))) << "Alt moves to another label's pull-down";
    EXPECT_EQ(menus.bar.highlighted(), (std::vector<std::size_t>{0, 0}));
}

TEST(MenuBar, ClicksGoToALabelOrAnEntryAndOpenOrChooseIt) {
    Menus menus;
    menus.bar.show(menus.screen);
    EXPECT_TRUE(menus.bar.handle(leftClick(2, 1)));
    EXPECT_EQ(menus.bar.highlighted(), (std::vector<std::size_t>{0, 0}));
    // Copied, since the next click opens another menu and the positions are needed afterwards.
    const screen::Rect file = menus.bar.openMenus()[0];
    // The menu's first row is its frame, so row + 1 is Open and row + 2 is Recent, whose click
    // opens a second menu.
    EXPECT_TRUE(menus.bar.handle(leftClick(file.column + 3, file.row + 2)));
    ASSERT_EQ(menus.bar.openMenus().size(), 2u);
    const screen::Rect recent = menus.bar.openMenus()[1];
    EXPECT_EQ(recent.row, file.row + 2) << "beside its entry";
    EXPECT_EQ(recent.column, file.right() + 1);
    // The first click outside is used up by closing the menus; the second finds none open and is
    // left to the caller.
    EXPECT_TRUE(menus.bar.handle(leftClick(60, 20)));
    EXPECT_TRUE(menus.bar.openMenus().empty()) << "a click elsewhere closes them";
    EXPECT_FALSE(menus.bar.handle(leftClick(60, 20))) << "and then goes on";
    EXPECT_FALSE(menus.bar.active());
    // Column 12 lies in Help, which runs its command straight from the bar. The chosen entry keeps
    // its label as written, mark included.
    EXPECT_TRUE(menus.bar.handle(leftClick(12, 1)));
    EXPECT_EQ(menus.bar.chosen()->label, "&Help");
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"Help"}));
    EXPECT_FALSE(menus.bar.handle(keys::RIGHT)) << "the keys went back with the choice";
    menus.bar.activate();
    EXPECT_TRUE(menus.bar.handle(keys::RIGHT));
}

TEST(MenuBar, TakesTheMouseOnlyOnItsRowsOrWhileAPullDownIsOpen) {
    Menus menus;
    menus.bar.show(menus.screen);
    using Kind = MouseEvent::Kind;
    for (const Kind kind : {Kind::WheelUp, Kind::WheelDown, Kind::RightClick, Kind::LeftClick}) {
        EXPECT_FALSE(menus.bar.handle(MouseEvent{kind, 30, 10})) << "below the bar";
        EXPECT_FALSE(menus.bar.takesMouseAt({30, 10}));
    }
    // Row 2 is the bar's lower frame, and column 30 is past the labels: the whole width of its
    // three rows counts.
    EXPECT_TRUE(menus.bar.takesMouseAt({30, 2}));
    EXPECT_TRUE(menus.bar.handle(MouseEvent{Kind::WheelDown, 30, 1})) << "on its row";
    menus.press("Alt+F");
    EXPECT_TRUE(menus.bar.takesMouseAt({30, 10}));
    // The pointer is below the menu, yet the wheel still moves the highlight down by one.
    EXPECT_TRUE(menus.bar.handle(MouseEvent{Kind::WheelDown, 30, 10}));
    EXPECT_EQ(menus.bar.highlighted(), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(menus.bar.handle(MouseEvent{Kind::RightClick, 30, 10}));
    EXPECT_TRUE(menus.bar.openMenus().empty()) << "a right click is Esc";
}

TEST(MenuBar, PullDownsNearTheEdgesMoveInToStayOnTheScreen) {
    Menus menus;
    std::vector<MenuEntry> entries;
    for (const char* label : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                              "Nine", "Ten", "Eleven", "Last"})
        entries.emplace_back(label, std::vector<MenuEntry>{{"Deeper", {{"x", [] {}}}}});
    // The bar fills rows 19 to 21, so a pull-down would start at row 22 and its three rows would
    // leave no room for the shadow.
    MenuBar bar({.entries = entries, .row = 19});
    bar.show(menus.screen);
    bar.activate();
    // Left from the first label wraps to Last, the one furthest right, so both edges are tested at
    // once.
    bar.handle(keys::LEFT);
    bar.handle(keys::DOWN);
    bar.handle(keys::ENTER);
    const screen::Rect screen{0, 0, 80, 25};
    for (const screen::Rect& rect : bar.openMenus()) {
        // The extra two columns and one row are the shadow, which must fit on the screen too.
        EXPECT_TRUE(screen.encloses({rect.column, rect.row, rect.width + 2, rect.height + 1}));
    }
    EXPECT_EQ(bar.openMenus()[0].row, 25 - 3 - 1) << "moved up from row 22";
}

// Pull-downs too long or too wide for the screen are cut to fit it, on any
// size down to one cell, and still reach every entry.
TEST(MenuBar, PullDownsThatCannotFitAreLaidOutToFitTheScreen) {
    std::vector<MenuEntry> many;
    for (int i = 0; i < 30; ++i)
        many.emplace_back("Entry " + std::to_string(i), [] {});
    // Wider than every screen tried below, so its menu has to be cut each time.
    const std::string wide(90, 'w');
    for (const screen::Size size :
         {screen::Size{80, 10}, screen::Size{40, 25}, screen::Size{3, 3}, screen::Size{1, 1}}) {
        HeadlessConsole display(size);
        Screen screen(display);
        std::vector<std::string> ran;
        MenuBar bar({.entries = {{"&Long", many}, {"&Wide", {{wide, [&] { ran.push_back("w"); }}}}},
                     .framed = false});
        bar.show(screen);
        bar.handle(altKey('l'));
        // The menu opens on entry 0, so 29 steps reach the last of the 30 without wrapping.
        for (int i = 0; i < 29; ++i)
            bar.handle(keys::DOWN);
        if (bar.openMenus().empty()) continue;  // no room for even the label
        const screen::Rect menu = bar.openMenus()[0];
        // One row is kept for the shadow: on 10 rows the menu may end at row 8 at most. The floor
        // of 2 allows a menu of three rows on screens too small for that.
        EXPECT_LE(menu.bottom(), std::max(size.height - 2, 2)) << size.width << "x" << size.height;
        EXPECT_EQ(bar.highlighted(), (std::vector<std::size_t>{0, 29}));
        // The text is required only from ten rows up; on smaller screens the highlighted index
        // alone shows that the entry was reached.
        EXPECT_TRUE(testing::showsText(screen.composed(), "Entry 29") || size.height < 10)
            << "scrolled into view";
        bar.handle(keys::RIGHT);
        // Two columns are kept for the shadow, so on 80 columns the right edge is at most 77.
        EXPECT_LE(bar.openMenus().at(0).right(), std::max(size.width - 3, 2));
        bar.handle(keys::ENTER);
        EXPECT_EQ(ran, (std::vector<std::string>{"w"}));
    }
}

TEST(MenuBar, AnyTextShowsAndOnlyARowAboveTheScreenIsRefused) {
    Menus menus;
    MenuBar bar({.entries = {{"F", {{"\xe2\x82\xac uro \xe6\x9d\x8e", [] {}}}}}, .framed = false});
    bar.show(menus.screen);
    bar.activate();
    bar.handle(keys::ENTER);
    EXPECT_TRUE(testing::showsText(menus.shown(), "\xe2\x82\xac uro \xe6\x9d\x8e"));
    // The constructor itself throws, before any screen is known. A row too far down is accepted
    // and corrected when the bar is shown.
    EXPECT_THROW(MenuBar({.row = -1}), RectError);
    MenuBar low({.entries = {{"File", [] {}}}, .row = 23});
    low.show(menus.screen);
    // Three rows from 23 would end at row 25, past the last row 24, so the bar starts at 25 - 3 =
    // 22.
    EXPECT_EQ(low.rect().row, 22) << "moved up to fit";
}

// Ten labels of eight letters take 90 columns: on 80 the ones that do not
// fit whole are left out, and the keys walk the ones shown.
TEST(MenuBar, LabelsPastTheScreensWidthAreLeftOut) {
    Menus menus;
    std::vector<MenuEntry> wide;
    for (int i = 0; i < 10; ++i)
        wide.emplace_back("Label" + std::to_string(i) + "xx", [] {});
    MenuBar bar({.entries = wide});
    bar.show(menus.screen);
    const std::string row = surfaceRowText(menus.shown(), 1);
    // Each label takes 9 columns with the cell after it. Label7xx covers columns 64 to 71, while
    // the next would need 73 to 80, past the frame in column 79.
    EXPECT_NE(row.find("Label7xx"), std::string::npos);
    // Searches for the start of the label only, so one that is cut short would be caught as well.
    EXPECT_EQ(row.find("Label8"), std::string::npos) << row;
    bar.activate();
    bar.handle(keys::LEFT);
    EXPECT_EQ(bar.highlighted(), (std::vector<std::size_t>{7})) << "wrapping to the last shown";
}

TEST(MenuBar, MarkedLettersAreUnderlinedAndPickTheirEntries) {
    Menus menus;
    std::vector<std::string> ran;
    // An ampersand marks the letter after it, and a double one shows as a single ampersand.
    MenuBar bar({.entries = {{"&File",
                              {{"&New", [&] { ran.push_back("new"); }},
                               {"Save &as", [&] { ran.push_back("save as"); }},
                               {"Fish && chips", [&] { ran.push_back("fish"); }}}}},
                 .framed = false});
    bar.show(menus.screen);
    // Without a frame the bar is just row 0, with a blank before the label, so F is in column 1.
    EXPECT_EQ(surfaceRowText(menus.shown(), 0, 0, 5), " File ");
    EXPECT_TRUE(has(menus.shown().at({1, 0}).style().attributes, screen::Attributes::Underline));
    EXPECT_FALSE(has(menus.shown().at({2, 0}).style().attributes, screen::Attributes::Underline));
    bar.handle(altKey('f'));
    EXPECT_TRUE(testing::showsText(menus.shown(), "Fish & chips"));
    // A capital picks the entry marked with a small a, and Alt with the letter works inside an
    // open pull-down as well.
    bar.handle(KeyCode{'A'});
    bar.handle(altKey('f'));
    bar.handle(altKey('n'));
    EXPECT_EQ(ran, (std::vector<std::string>{"save as", "new"}));
}

TEST(MenuBar, ShortcutsShowAtTheRightAndRunWithTheMenusClosed) {
    Menus menus;
    std::vector<std::string> ran;
    // The entries take indices 0 to 3 and menu rows 1 to 4, and the separator counts as one of
    // them. The checks on rows and highlights below depend on this order.
    MenuBar bar({.entries = {{"File",
                              {{"New", [&] { ran.push_back("new"); }, keys::INSERT},
                               MenuEntry::separator(),
                               disabled({"Print", [&] { ran.push_back("print"); }, keys::F2}),
                               {"Quit", [&] { ran.push_back("quit"); }, ctrlKey('q')}}}}});
    bar.show(menus.screen);
    EXPECT_TRUE(bar.handle(ctrlKey('q')));
    EXPECT_TRUE(bar.handle(keys::INSERT));
    // The key is passed on to the caller, not swallowed, although an entry names it.
    EXPECT_FALSE(bar.handle(keys::F2)) << "disabled";
    EXPECT_FALSE(bar.active());
    EXPECT_EQ(ran, (std::vector<std::string>{"quit", "new"}));
    bar.activate();
    bar.handle(keys::ENTER);
    const screen::Rect menu = bar.openMenus().at(0);
    const screen::Surface& shown = menus.shown();
    // right() is the frame's column, so shortcuts end at right() - 1, directly inside it.
    EXPECT_EQ(surfaceRowText(shown, menu.row + 4, menu.right() - 6, menu.right() - 1), "Ctrl-Q");
    EXPECT_EQ(surfaceRowText(shown, menu.row + 1, menu.right() - 3, menu.right() - 1), "Ins");
    EXPECT_EQ(surfaceRowText(shown, menu.row + 2, menu.column, menu.column + 2),
              "\xe2\x94\x9c\xe2\x94\x80\xe2\x94\x80")
        << "the separator joins the frame";
    EXPECT_EQ(shown.at({menu.column + 1, menu.row + 3}).style(), sixteen(8, 6)) << "dimmed";
    bar.handle(keys::DOWN);
    EXPECT_EQ(bar.highlighted(), (std::vector<std::size_t>{0, 2})) << "over the separator";
    // A disabled entry can be highlighted, but Enter on it neither runs the command nor closes the
    // menu.
    bar.handle(keys::ENTER);
    bar.handle(leftClick(menu.column + 2, menu.row + 3));
    bar.handle(leftClick(menu.column + 2, menu.row + 2));
    EXPECT_EQ(ran, (std::vector<std::string>{"quit", "new"})) << "neither disabled nor a line runs";
    EXPECT_TRUE(bar.active());
    // Up from 2 skips the separator to 0, and Up again wraps to 3.
    bar.handle(keys::UP);
    bar.handle(keys::UP);
    EXPECT_EQ(bar.highlighted(), (std::vector<std::size_t>{0, 3})) << "wrapping over the line";
}

TEST(MenuKeys, AltAndCtrlWithALetterAreThePcsKeys) {
    // The high byte is the key's scan code and the low byte its character. Alt leaves the low byte
    // zero, and Ctrl gives the letter's number: q is the 17th, 0x11. Small and capital letters
    // give the same key.
    EXPECT_EQ(altKey('f'), 0x2100);
    EXPECT_EQ(altKey('F'), 0x2100);
    EXPECT_EQ(altLetter(0x2100), 'f');
    EXPECT_EQ(altLetter(keyForCharacter('f')), std::nullopt);
    EXPECT_EQ(altLetter(keys::F1), std::nullopt);
    EXPECT_EQ(ctrlKey('q'), 0x1011);
    // Key names join with a plus, while the shortcut text shown in menus uses a hyphen.
    EXPECT_EQ(keyFromName("Alt+F"), altKey('f'));
    EXPECT_EQ(keyFromName("Ctrl+Q"), ctrlKey('Q'));
}

TEST(MenuEntry, ShortcutsAreNamedAsPeopleWriteThem) {
    EXPECT_EQ(shortcutText(ctrlKey('q')), "Ctrl-Q");
    EXPECT_EQ(shortcutText(altKey('x')), "Alt-X");
    EXPECT_EQ(shortcutText(keys::F3), "F3");
    EXPECT_EQ(shortcutText(keys::DELETE), "Del");
    EXPECT_EQ(shortcutText(keys::ENTER), "Enter");
    EXPECT_EQ(shortcutText(keys::ESC), "Esc");
}

TEST(MenuBar, ACommandThatThrowsLeavesNothingOpen) {
    Menus menus;
    MenuBar bar({.entries = {{"File", {{"Fail", [] { throw std::runtime_error("no"); }}}}}});
    bar.show(menus.screen);
    const screen::Surface idle = menus.shown();
    bar.activate();
    bar.handle(keys::ENTER);
    // The first Enter opened the menu, and this one runs the command. Its exception reaches the
    // caller of handle, but the menus must be closed and the keys given back all the same.
    EXPECT_THROW(bar.handle(keys::ENTER), std::runtime_error);
    EXPECT_FALSE(bar.active());
    EXPECT_TRUE(bar.openMenus().empty());
    EXPECT_EQ(menus.shown(), idle);
}

TEST(MenuBar, ACommandMayAssignAnotherBarOverItsOwn) {
    Menus menus;
    std::vector<std::string> ran;
    MenuBar bar(
        {.entries = {
             {"File",
              {{"Swap", [&] {
                    // bar.handle is still running when this replaces the bar. The command being
                    // run must outlive the entries it came from, since the next line still uses
                    // its captures, and handle must not rely on the old entries afterwards.
                    bar = MenuBar({.entries = {{"Other", [&] { ran.push_back("other"); }}}});
                    bar.show(menus.screen);
                }}}}}});
    bar.show(menus.screen);
    bar.activate();
    bar.handle(keys::ENTER);
    bar.handle(keys::ENTER);
    EXPECT_EQ(surfaceRowText(menus.shown(), 1, 1, 5), "Other");
    // Just the new bar's own layer remains; the old bar and its open pull-down would have added
    // more.
    EXPECT_EQ(menus.screen.layers().count(), 1u) << "the old bar's layers went with it";
    bar.activate();
    bar.handle(keys::ENTER);
    EXPECT_EQ(ran, (std::vector<std::string>{"other"}));
}

TEST(MenuBar, IsAValueThatCopiesAndMoves) {
    Menus menus;
    std::vector<MenuBar> bars;
    // A copy followed by a move out of the same bar; the vector may also relocate the first when
    // it grows. Both must still carry working commands.
    bars.push_back(menus.bar);
    bars.push_back(std::move(menus.bar));
    bars[0].show(menus.screen);
    // Starts on Edit instead of File, so the two bars run different commands and can be told apart
    // in ran.
    bars[0].activate(1);
    bars[0].handle(keys::ENTER);
    bars[0].handle(keys::ENTER);
    bars[0].hide();
    bars[1].show(menus.screen);
    bars[1].activate();
    bars[1].handle(keys::ENTER);
    bars[1].handle(keys::ENTER);
    EXPECT_EQ(menus.ran, (std::vector<std::string>{"Undo", "Open"}));
}

TEST(MenuBar, AMovedFromBarIsEmptyAndSafe) {
    Menus menus;
    menus.bar.show(menus.screen);
    menus.bar.activate();
    menus.bar.handle(keys::ENTER);
    // The bar is moved while a pull-down is open. The open state does not travel along: the
    // source's layers leave the screen and the new bar starts hidden.
    MenuBar moved(std::move(menus.bar));
    EXPECT_FALSE(menus.bar.shown());
    EXPECT_FALSE(menus.bar.active());
    EXPECT_EQ(menus.screen.layers().count(), 0u) << "the source's layers are gone";
    EXPECT_FALSE(menus.bar.handle(keys::ENTER));
    menus.bar.hide();
    // A bar without entries can be shown, but activate finds nothing to highlight and so does not
    // take the keys.
    menus.bar.show(menus.screen);
    menus.bar.activate();
    EXPECT_FALSE(menus.bar.active()) << "nothing to highlight";
    menus.bar.handle(leftClick(2, 1));
    EXPECT_TRUE(menus.bar.openMenus().empty());
    // Assigning a new bar to the emptied one is allowed, and leaves the bar moved out of it
    // untouched.
    menus.bar = MenuBar({.entries = {{"Again", [] {}}}});
    EXPECT_FALSE(moved.shown()) << "a moved bar starts hidden";
}

}  // namespace
}  // namespace tui::ui
