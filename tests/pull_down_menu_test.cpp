/*
 * Runs pull-down menus on a headless console and compares whole screens, sounds and unread keys
 * with what is expected. Keys are queued first, since execute() reads them until the menu closes;
 * a screen is recorded as each key is read, so shot i shows the state before key i acts. Screens
 * start from a pattern, which makes a stray or unrestored cell visible. The click settings live in
 * pullDownBeeper, which all menus share, so the order of construction matters to the sound tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/menu_bar.h>
#include <tui/pull_down_menu.h>
#include <tui/window.h>

#include "menu_fixtures.h"
#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace tui {
namespace {

using testing::DEFAULT_HIGHLIGHT;
using testing::listOf;
using testing::Picture;
// Keeps the long positional argument lists readable where a test leaves a setting at its default.
constexpr std::uint8_t D = DEFAULT;

constexpr std::uint8_t FRAME = 0x63;   // cyan on brown
constexpr std::uint8_t LABELS = 0x62;  // green on brown
constexpr std::uint8_t SHADOW = 0x08;  // dark gray on black
// Fills the cells inside the frame that no label covers.
constexpr std::uint8_t BULLET = 249;

// Longer than the width of 20 that the short labels get, so this label sets the menu's width.
const char* const THIRTY = "A label of exactly thirty char";

// The width counts the cells inside the frame, and the window's edges are inclusive. Two labels at
// (3, 13) with width 20 give right 3 + 20 + 1 = 24 and bottom 13 + 2 + 1 = 16.
struct GeometryCase {
    std::vector<const char*> labels;
    std::uint8_t x, y, highlightFg, highlightBg;
    std::uint8_t width;
    Rect window;
    std::uint8_t highlight;
};

TEST(PullDownMenu, DrawsItsLabelsAndHighlightsEachRowCellExact) {
    const GeometryCase cases[] = {
        {{"Load", "Save"}, 3, 13, D, D, 20, {3, 13, 24, 16}, DEFAULT_HIGHLIGHT},
        {{"Load", "Save"}, 3, 13, 15, 1, 20, {3, 13, 24, 16}, 0x1F},
        {{"Short", THIRTY, "Mid"}, 2, 2, D, D, 30, {2, 2, 33, 6}, DEFAULT_HIGHLIGHT},
        {{}, 5, 5, D, D, 20, {5, 5, 26, 6}, DEFAULT_HIGHLIGHT},
    };
    for (const GeometryCase& c : cases) {
        HeadlessConsole console;
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        // The last two arguments are the highlight's colours: foreground 15 on background 1 makes
        // the attribute 0x1F.
        PullDownMenu menu(listOf(c.labels), c.x, c.y, D, D, D, D, D, D, D, D, D, c.highlightFg,
                          c.highlightBg);
        EXPECT_EQ(menu.count(), c.labels.size());
        EXPECT_EQ(menu.width(), c.width);
        ASSERT_EQ(menu.rect(), c.window);

        const Rect& w = c.window;
        // Starts from the old screen, so every cell not drawn below must keep its pattern. The
        // shadow is only recoloured, since it leaves the characters under it in place. For the
        // window (3, 13) to (24, 16) it lies on columns 25 and 26 from row 14, and on row 17 from
        // column 5.
        Picture shown(before);
        shown.singleFrame(w, FRAME)
            .fill(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1, BULLET, LABELS)
            .recolour(w.right + 1, w.top + 1, w.right + 2, w.bottom, SHADOW)
            .recolour(w.left + 2, w.bottom + 1, w.right + 2, w.bottom + 1, SHADOW);
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            shown.text(w.left + 1, w.top + 1 + static_cast<int>(i), c.labels[i], LABELS);
        }

        std::string script;
        // Starts at 1 because the first entry is highlighted on opening. Two labels give "Down
        // Esc": two keys read, hence one shot for each entry.
        for (std::size_t i = 1; i < c.labels.size(); ++i)
            script += "Down ";
        console.pressKeys(script + "Esc");
        std::vector<ScreenArray> shots;
        testing::recordScreens(console, shots);
        menu.execute();

        ASSERT_EQ(shots.size(), c.labels.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const int row = w.top + 1 + static_cast<int>(i);
            // A fresh copy each time, so that the highlight of the row before does not stay in the
            // picture.
            Picture highlighted = shown;
            highlighted.recolour(w.left + 1, row, w.right - 1, row, c.highlight);
            EXPECT_EQ(shots[i], highlighted.cells()) << "entry " << i;
        }
        // A menu without entries leaves even the Esc unread.
        if (c.labels.empty()) {
            EXPECT_EQ(console.keysLeft(), 1u) << "loop returns at once";
        }
        // The menu object still exists here, so it is execute() that must restore the screen, not
        // the destructor.
        EXPECT_EQ(screenCells(), before);
    }
}

// The highlighted entry of a default menu at (0, 0), or -1.
int highlightedEntry() {
    // Row 0 and column 0 hold the frame, so entry n is found at column 1 of row n + 1.
    for (int row = 1; row < SCREEN_ROWS; ++row) {
        if (HeadlessConsole::attribute(1, row) == DEFAULT_HIGHLIGHT) return row - 1;
    }
    return -1;
}

struct KeyCase {
    std::vector<const char*> labels;
    const char* keys;
    int highlighted;  // when Esc is read
    int clicks;
};

// From entry 0 of three, "Up Up Down" goes to 2, 1 and back to 2, with three clicks. Left, Home or
// F1 click without moving, while keys that carry a character, Enter among them, are silent.
TEST(PullDownMenu, ArrowsWrapAroundAndEveryExtendedKeyClicksOnce) {
    const std::vector<const char*> three{"Load", "Save", "Quit"};
    const KeyCase cases[] = {
        {three, "Up", 2, 1},
        {three, "Down", 1, 1},
        {three, "Down Down Down", 0, 3},
        {three, "Up Up Down", 2, 3},
        {three, "Left Right Home End F1", 0, 5},
        {three, "a 7 Tab Backspace Space", 0, 0},
        {three, "Down Enter", 1, 1},  // an entry without action is ignored
        {{"Only"}, "Up Down", 0, 2},
    };
    for (const KeyCase& c : cases) {
        HeadlessConsole console;
        PullDownMenu menu(listOf(c.labels));
        int atEsc = -1;
        // Overwritten at each key read, so it ends with the highlight as Esc is read, before the
        // menu closes and takes it off the screen.
        console.onKeyRead([&](std::size_t) { atEsc = highlightedEntry(); });
        console.pressKeys(std::string(c.keys) + " Esc");
        menu.execute();
        EXPECT_EQ(atEsc, c.highlighted) << c.keys;
        EXPECT_EQ(testing::soundEvents(console), testing::clicks(c.clicks, 300, 10)) << c.keys;
        // Nothing left means that Enter on an entry without action did not end the loop early.
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST(PullDownMenu, TheLastMenuConstructedWithSoundSetsTheClickOfEveryMenu) {
    HeadlessConsole console;
    PullDownMenu first(listOf({"One", "Two"}));
    PullDownMenu louder(listOf({"A"}), 30, D, D, D, D, D, D, D, D, D, D, D, D, 1, 500, 20);
    // Sound is off here, so 900 and 90 must not reach the shared beeper, which keeps the 500 and
    // 20 of the menu before.
    PullDownMenu silent(listOf({"B"}), 50, D, D, D, D, D, D, D, D, D, D, D, D, 0, 900, 90);
    EXPECT_EQ(pullDownBeeper.frequency(), 500);
    EXPECT_EQ(pullDownBeeper.duration(), 20);

    console.pressKeys("Down Esc");
    silent.execute();
    EXPECT_TRUE(testing::soundEvents(console).empty());
    console.pressKeys("Down Esc");
    // Built with the default click, yet it sounds with the later menu's settings.
    first.execute();
    EXPECT_EQ(testing::soundEvents(console), testing::clicks(1, 500, 20));
}

struct OffScreenCase {
    std::uint8_t x, y;
};

TEST(PullDownMenu, AMenuLeavingTheScreenTouchesNoCellOutsideItsOwnArea) {
    // The first case leaves the screen on the right and at the bottom, the second lies wholly
    // outside, the third leaves on the right only. At 250 the right edge is 250 + 21 = 271, which
    // 8 bits would wrap to column 15.
    const OffScreenCase cases[] = {{70, 20}, {250, 250}, {75, 3}};
    const std::vector<const char*> labels{"A label that runs on", "Two", "Three", "Four", "Five"};
    for (const OffScreenCase& c : cases) {
        HeadlessConsole console;
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        PullDownMenu menu(listOf(labels), c.x, c.y);
        // The window, its drop shadow and nothing else, without 8-bit wrap.
        const auto inArea = [&](int column, int row) {
            // Past the 20 inner columns come one of frame and two of shadow; below the labels, one
            // row of each. The sums are made in int, so they do not wrap.
            return column >= c.x && column <= c.x + 20 + 3 && row >= c.y &&
                   row <= c.y + static_cast<int>(labels.size()) + 2;
        };
        // Five steps visit all five entries and wrap to the first, so drawing the highlight is
        // tried on each row.
        console.pressKeys("Down Down Down Down Down Esc");
        std::vector<ScreenArray> shots;
        testing::recordScreens(console, shots);
        menu.execute();

        for (const ScreenArray& shot : shots) {
            for (int i = 0; i < SCREEN_CELLS; ++i) {
                if (inArea(i % SCREEN_COLUMNS, i / SCREEN_COLUMNS)) continue;
                ASSERT_EQ(shot[i], before[i]) << int(c.x) << "," << int(c.y) << " cell " << i;
            }
        }
        EXPECT_EQ(screenCells(), before);
    }
}

int commandRuns = 0;
// Hiding the window must bring back the menus beneath it, as the test compares the screens before
// and after the command.
void openAndCloseAWindow() {
    ++commandRuns;
    Window window(0, 0, 60, 20, 7, 1, D, D, D, D, 1);
    window.show();
    window.hide();
}

TEST(PullDownMenu, NestedMenusFromTheBarRestoreTheScreenExactly) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    // A menu can be the action of another menu's entry, so the innermost is built first and handed
    // outwards.
    auto* inner = new PullDownMenu(
        listOf({"Walk", "Search"}, {nullptr, new Command(openAndCloseAWindow)}), 30, 6);
    auto* design = new PullDownMenu(listOf({"New", "Options..."}, {nullptr, inner}), 20, 3);
    MenuBar bar(listOf({"File", "Design"}, {nullptr, design}));
    commandRuns = 0;

    console.pressKeys(
        "Right Enter "  // the bar opens Design
        "Down Enter "   // Design opens the inner menu
        "Down Enter "   // the inner menu runs the command
        "Right Esc "    // Right moves nothing in a pull-down menu; Esc closes the inner menu
        "Esc "          // Esc closes Design
        "Left Esc");    // the bar moves again, and Esc leaves it
    std::vector<ScreenArray> shots;
    testing::recordScreens(console, shots);
    bar.execute();

    // Stops the test here if a key went unread, since the checks below index up to shot 9. Shot 5
    // is the screen as Enter runs the command, and shot 6 the one as the next key, Right, is read.
    ASSERT_EQ(shots.size(), 11u);
    EXPECT_EQ(commandRuns, 1);
    EXPECT_NE(shots[2], shots[1]) << "Design is open";
    EXPECT_NE(shots[4], shots[3]) << "the inner menu is open";
    EXPECT_EQ(shots[6], shots[5]) << "the command came back to the same entry";
    EXPECT_EQ(shots[7], shots[5]) << "Right changed nothing but the click";
    EXPECT_EQ(shots[8], shots[3]) << "Design continues on the same entry";
    EXPECT_EQ(shots[9], shots[1]) << "the bar continues on the same entry";
    EXPECT_EQ(screenCells(), before);
}

// Three entries at (3, 5): window columns 3 to 24, rows 5 to 9, entries on
// rows 6 to 8 from column 4 to 23, the shadow on columns 25 and 26 and row 10.
void runMarkingMenu() {
    testing::fillWithPattern();
    PullDownMenu menu(listOf({"Load", "Save", "Quit"},
                             {new testing::MarkingAction(0), new testing::MarkingAction(1),
                              new testing::MarkingAction(2)}),
                      3, 5);
    menu.execute();
}

TEST(PullDownMenu, AClickOnAnEntryRunsItAndAClickOutsideClosesTheMenu) {
    using namespace testing;
    // Each row pairs a mouse input with the keys it must equal, or with none where the frame
    // swallows it. Entry 2 on row 8 is one Up away from entry 0 but two Downs, hence "Up Enter".
    // The shadow at column 25 counts as outside, because the window ends at column 24.
    testing::expectMouseAsKeys(
        {
            {"on the highlighted entry", click(4, 6), pressed("Enter")},
            {"on the next entry, past its label", click(23, 7), pressed("Down Enter")},
            {"the shorter way round", click(10, 8), pressed("Up Enter")},
            {"outside the menu", click(60, 20), pressed("Esc")},
            {"on the shadow", click(25, 7), pressed("Esc")},
            {"right click on an entry", rightClick(10, 7), pressed("Esc")},
            {"wheel up", wheelUp(), pressed("Up")},
            {"wheel down", wheelDown(), pressed("Down")},
            {"on the frame", click(3, 7), std::nullopt},
            {"on the bottom frame", click(10, 9), std::nullopt},
        },
        runMarkingMenu);
}

// A menu opened from the bar takes every click: one on the bar closes the
// menu and goes no further, so the bar stays on its entry.
void runBarWithMenu() {
    testing::fillWithPattern();
    auto* menu = new PullDownMenu(listOf({"Load", "Save"}, {new testing::MarkingAction(0)}), 1, 3);
    MenuBar bar(listOf({"File", "Edit"}, {menu, new testing::MarkingAction(1)}));
    bar.execute();
}

TEST(PullDownMenu, AClickOnTheBarOnlyClosesTheMenuOpenedFromIt) {
    using namespace testing;
    // In the first row Enter opens the menu of File, the click on Edit only closes it, and the
    // next Enter opens File again. A second click finds the bar in charge, so it moves to Edit and
    // runs it, as "Right Enter" does.
    testing::expectMouseAsKeys(
        {
            {"on the bar's next label", then(pressed("Enter"), then(click(6, 1), pressed("Enter"))),
             pressed("Enter Esc Enter")},
            {"the bar again after that", then(pressed("Enter"), then(click(6, 1), click(6, 1))),
             pressed("Enter Esc Right Enter")},
            {"opening the menu by a click", click(2, 1), pressed("Enter")},
        },
        runBarWithMenu);
}

}  // namespace
}  // namespace tui
