/*
 * Runs menu bars on scripted keys and mouse events against a headless console and checks the
 * screen, the sounds and the keys left over. A typical test fills the screen, keeps a copy, queues
 * the keys and lets the bar run, while a key-read hook records what was on the screen when the bar
 * asked for a key. The recorded screens are compared with pictures built from the bar's geometry,
 * and the final screen with the kept copy, since hiding a bar must put back what it covered. Keys
 * are queued before execute or loop, because a bar with entries reads them until Esc.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/menu_bar.h>
#include <tui/window.h>

#include "menu_fixtures.h"
#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace tui {
namespace {

using testing::DEFAULT_HIGHLIGHT;
using testing::listOf;
using testing::Picture;
using testing::Span;
constexpr std::uint8_t D = DEFAULT;

constexpr std::uint8_t FRAME = 0x03;   // cyan on black
constexpr std::uint8_t LABELS = 0x24;  // red on green
constexpr std::uint8_t SHADOW = 0x08;  // dark gray on black
constexpr std::uint8_t LIGHT_SHADE = 176;

// A bar with its layout parameters and every other parameter 255.
MenuBar* barOf(const std::vector<const char*>& labels, std::uint8_t x = D, std::uint8_t y = D,
               std::uint8_t fullWidth = D, std::uint8_t shadow = D) {
    // The arguments are bytes told apart by position alone, so one D too many or too few still
    // compiles and moves fullWidth and shadow to other parameters. The caller owns the returned
    // bar.
    return new MenuBar(listOf(labels), x, y, D, D, D, D, D, D, fullWidth, shadow);
}

struct GeometryCase {
    std::vector<const char*> labels;
    std::uint8_t x, y, fullWidth, shadow;
    Rect window;
    // Holds one value more than there are labels: each label adds its length plus one for the gap.
    // Brax, Unda, Sorp and Halvern give 0, 5, 10, 15 and a closing 23, which added to x is also
    // the right edge of a bar that is not full width.
    std::vector<std::uint8_t> offsets;
    // A highlight takes in the gap on both sides of its label, so neighbours share a column, as
    // {1, 5} and {5, 10} do. It stops short of the frame: in the first case the last one ends at
    // 22, not 23, while on the full-width bar it runs to the closing offset, 12.
    std::vector<Span> highlights;  // per entry
};

TEST(MenuBar, DrawsItsLabelsAndHighlightsEachEntryCellExact) {
    const GeometryCase cases[] = {
        {{"Brax", "Unda", "Sorp", "Halvern"},
         0,
         0,
         0,
         1,
         {0, 0, 23, 2},
         {0, 5, 10, 15, 23},
         {{1, 5}, {5, 10}, {10, 15}, {15, 22}}},
        {{"Four", "Sixsix", "Sevenen", "Fivee"},
         1,
         1,
         0,
         D,
         {1, 1, 27, 3},
         {0, 5, 12, 20, 26},
         {{2, 6}, {6, 13}, {13, 21}, {21, 26}}},
        {{"Four", "Sixsix"}, D, D, D, D, {0, 0, 79, 2}, {0, 5, 12}, {{1, 5}, {5, 12}}},
    };
    for (const GeometryCase& c : cases) {
        HeadlessConsole console;
        // A pattern under the bar makes a wrongly restored or wrongly recoloured cell show, which
        // a blank screen could hide.
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        std::unique_ptr<MenuBar> bar(barOf(c.labels, c.x, c.y, c.fullWidth, c.shadow));
        ASSERT_EQ(bar->rect(), c.window);
        EXPECT_EQ(bar->offsets(), c.offsets);

        const Rect& w = c.window;
        const int row = w.top + 1;
        Picture shown(before);
        // The fill goes in before the labels, so that the shade stays visible in the gaps and in
        // the rest of a full-width row.
        shown.singleFrame(w, FRAME).fill(w.left + 1, row, w.right - 1, row, LIGHT_SHADE, LABELS);
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            shown.text(w.left + 1 + c.offsets[i], row, c.labels[i], LABELS);
        }
        // The shadow changes colours and leaves the characters beneath. For the window {0, 0, 23,
        // 2} it covers columns 24 and 25 on rows 1 and 2, then columns 2 to 25 on row 3.
        if (c.shadow == 1) {
            shown.recolour(w.right + 1, row, w.right + 2, w.bottom, SHADOW)
                .recolour(w.left + 2, w.bottom + 1, w.right + 2, w.bottom + 1, SHADOW);
        }

        // One Right fewer than there are labels, then Esc, gives as many key reads as entries, so
        // the screen recorded at read i has entry i highlighted.
        std::string script;
        for (std::size_t i = 1; i < c.labels.size(); ++i)
            script += "Right ";
        console.pressKeys(script + "Esc");
        std::vector<ScreenArray> shots;
        testing::recordScreens(console, shots);
        bar->execute();

        ASSERT_EQ(shots.size(), c.highlights.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const Span& h = c.highlights[i];
            Picture highlighted = shown;
            highlighted.recolour(h.first, row, h.last, row, DEFAULT_HIGHLIGHT);
            EXPECT_EQ(shots[i], highlighted.cells()) << "entry " << i << " of " << c.labels[0];
        }
        EXPECT_EQ(screenCells(), before);
    }
}

struct KeyCase {
    std::vector<const char*> labels;
    const char* keys;
    Span highlight;  // when Esc is read
    int clicks;
};

// The sound follows the kind of key and not its effect: Up or F1 clicks without moving the
// highlight, while Enter and ordinary characters stay silent. A bar with one entry wraps onto
// itself and still clicks.
TEST(MenuBar, ArrowsWrapAroundAndEveryExtendedKeyClicksOnce) {
    const std::vector<const char*> four{"Brax", "Unda", "Sorp", "Halvern"};
    const KeyCase cases[] = {
        {four, "Right", {5, 10}, 1},
        {four, "Left", {15, 22}, 1},
        {four, "Right Right Right Right", {1, 5}, 4},
        {four, "Right Right Left", {5, 10}, 3},
        {four, "Up Down Home End F1 F12", {1, 5}, 6},
        {four, "a 7 Tab Backspace Space", {1, 5}, 0},
        {four, "Right Enter", {5, 10}, 1},  // an entry without action is ignored
        {{"Only"}, "Left Right Left", {1, 4}, 3},
    };
    for (const KeyCase& c : cases) {
        HeadlessConsole console;
        std::unique_ptr<MenuBar> bar(barOf(c.labels, 0, 0, 0));
        Span atEsc;
        // The hook overwrites atEsc at each key read, so what remains is the highlight at the last
        // read, the one for Esc.
        console.onKeyRead([&](std::size_t) { atEsc = testing::columnsWithAttribute(1, 0x8B); });
        console.pressKeys(std::string(c.keys) + " Esc");
        bar->execute();
        EXPECT_EQ(atEsc, c.highlight) << c.keys;
        EXPECT_EQ(testing::soundEvents(console), testing::clicks(c.clicks, 200, 10)) << c.keys;
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

// The click settings live in the shared barBeeper and not in the bar. Constructing louder sets 500
// and 20; silent, built later with sound 0, leaves them alone and makes no click itself. The first
// bar, built before both, then clicks with louder's values.
TEST(MenuBar, TheLastBarConstructedWithSoundSetsTheClickOfEveryBar) {
    HeadlessConsole console;
    std::unique_ptr<MenuBar> first(barOf({"One", "Two"}));
    MenuBar louder(listOf({"A"}), D, 5, D, D, D, D, D, D, D, D, D, D, D, D, 1, 500, 20);
    MenuBar silent(listOf({"B"}), D, 10, D, D, D, D, D, D, D, D, D, D, D, D, 0, 900, 90);
    EXPECT_EQ(barBeeper.frequency(), 500);
    EXPECT_EQ(barBeeper.duration(), 20);

    console.pressKeys("Right Esc");
    silent.execute();
    EXPECT_TRUE(testing::soundEvents(console).empty());
    console.pressKeys("Right Esc");
    first->execute();
    EXPECT_EQ(testing::soundEvents(console), testing::clicks(1, 500, 20));
}

int commandRuns = 0;
void openAndCloseAWindow() {
    ++commandRuns;
    // The window lies across the bar at the top of the screen, so the bar looks the same
    // afterwards only if hiding the window restores the cells it covered.
    Window window(2, 0, 30, 8, D, D, D, D, D, D, 1);
    window.show();
    window.hide();
}

TEST(MenuBar, ACommandReturnsToTheSameEntryHighlighted) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    // Declared before the bar, the keeper is destroyed after it, so the actions it keeps are still
    // there when the bar goes.
    testing::ActionKeeper keeper;
    MenuBar bar(
        listOf({"File", "Run", "Quit"}, {nullptr, keeper.make<Command>(openAndCloseAWindow)}), D, D,
        D, D, D, D, D, D, 0);
    commandRuns = 0;
    console.pressKeys("Right Enter Enter Esc");
    std::vector<ScreenArray> shots;
    testing::recordScreens(console, shots);
    bar.show();
    bar.loop();
    EXPECT_EQ(commandRuns, 2);
    ASSERT_EQ(shots.size(), 4u);
    // Reads 2 and 3 come after the first and second run of the command; both must find the screen
    // as it was at read 1, with Run highlighted.
    EXPECT_EQ(shots[2], shots[1]);
    EXPECT_EQ(shots[3], shots[1]);
    // loop leaves the highlight on the screen for hide to put back
    EXPECT_EQ(testing::columnsWithAttribute(1, DEFAULT_HIGHLIGHT, 0, 20), (Span{5, 9}));
    bar.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(MenuBar, NestedBarsRestoreTheScreenAndEscEndsOnlyTheInnermost) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    testing::ActionKeeper keeper;
    // A bar can itself be the action of an entry, so the bars are built from the innermost
    // outwards.
    MenuBar* deepest = keeper.make<MenuBar>(listOf({"X", "Y"}), 10, 10, D, D, D, D, D, D, 0, 1);
    MenuBar* middle = keeper.make<MenuBar>(listOf({"Cut", "Deep"}, {nullptr, deepest}), 5, 5, 7, 1,
                                           D, D, D, D, 0, 1);
    MenuBar top(listOf({"File", "Edit"}, {nullptr, middle}), D, D, D, D, D, D, D, D, 0);

    // top: Right Enter; middle: Right Enter; deepest: Right Esc; middle: Left Esc; top: Esc
    console.pressKeys("Right Enter Right Enter Right Esc Left Esc Esc");
    std::vector<ScreenArray> shots;
    testing::recordScreens(console, shots);
    top.execute();

    // Nine keys give nine screens. Read 3 is the Enter that opens the deepest bar and read 6 the
    // first key after its Esc, so these two must match; reads 1 and 8 enclose the middle bar in
    // the same way.
    ASSERT_EQ(shots.size(), 9u);
    EXPECT_NE(shots[2], shots[1]) << "the middle bar is open";
    EXPECT_NE(shots[4], shots[3]) << "the deepest bar is open";
    EXPECT_EQ(shots[6], shots[3]) << "back in the middle bar on the same entry";
    EXPECT_EQ(shots[8], shots[1]) << "back in the top bar on the same entry";
    EXPECT_EQ(screenCells(), before);
}

TEST(MenuBar, WithoutEntriesItIsTheFullScreenDefaultWindowAndLoopReturnsAtOnce) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    MenuBar bar(nullptr, 10, 10, D, D, D, D, D, D, 0, 1);
    // With no labels to measure, the given position 10, 10 is dropped along with the computed
    // size.
    EXPECT_EQ(bar.rect(), (Rect{0, 0, 79, 24}));
    EXPECT_EQ(bar.count(), 0);
    EXPECT_TRUE(bar.offsets().empty());
    bar.show();
    EXPECT_EQ(HeadlessConsole::cell(0, 0), 0x03C9);
    EXPECT_EQ(HeadlessConsole::rowText(1, 1, 78), std::string(78, '\xB0'));
    bar.loop();  // a key read would throw: the script is empty
    bar.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(MenuBar, ABarLeavingTheScreenWritesNothingPastItsRow) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    // The offsets 0, 5 and 12 would put the right edge at 70 + 12 = 82, beyond the last column,
    // 79. The demo build falls back to the full-screen window; the other build keeps the position
    // and cuts the row off at column 79.
    MenuBar bar(listOf({"Menu", "Second"}), 70, D, D, D, D, D, D, D, 0);
    bar.show();
    console.pressKeys("Right Esc");
    bar.loop();
    if (DEMO_BUILD) {
        EXPECT_EQ(bar.rect(), (Rect{0, 0, 79, 24}));
        EXPECT_EQ(HeadlessConsole::rowText(1, 1, 12), "Menu\xB0Second\xB0");
        EXPECT_EQ(testing::columnsWithAttribute(1, DEFAULT_HIGHLIGHT, 1, 78), (Span{5, 12}));
    } else {
        EXPECT_EQ(HeadlessConsole::rowText(1, 71, 79), "Menu\xB0Seco");
        EXPECT_EQ(testing::columnsWithAttribute(1, DEFAULT_HIGHLIGHT, 71, 79), (Span{75, 79}));
        // Cells lie row after row, so a write past column 79 of row 1 would land at the start of
        // row 2.
        for (int column = 0; column < 70; ++column) {
            ASSERT_EQ(HeadlessConsole::cell(column, 2), before[2 * 80 + column]) << column;
        }
    }
    bar.hide();
    EXPECT_EQ(screenCells(), before);
}

// The bar of the menu demo, each entry marking its own column of row 24.
void runMarkingBar() {
    // Painting the pattern anew gives each run the same starting screen, so marks from an earlier
    // run cannot count for a later one.
    testing::fillWithPattern();
    testing::ActionKeeper keeper;
    std::vector<MenuAction*> actions;
    for (int column = 0; column < 4; ++column)
        actions.push_back(keeper.make<testing::MarkingAction>(column));
    MenuBar bar(listOf({"Brax", "Unda", "Sorp", "Halvern"}, actions), D, D, D, D, D, D, D, D, 0, 1);
    bar.execute();
}

// Labels on row 1: Brax 1-4, Unda 6-9, Sorp 11-14, Halvern 16-22.
TEST(MenuBar, AClickOnALabelWalksThereAndRunsItAsTheKeysWould) {
    using namespace testing;
    // A click takes the shorter way to its label: Halvern is one Left from Brax instead of three
    // Rights. The next click starts from the entry the last one reached, so Unda after Sorp is a
    // single Left. Column 10 belongs to no label, although the highlights of Unda and Sorp both
    // cover it.
    testing::expectMouseAsKeys(
        {
            {"on the highlighted label", click(3, 1), pressed("Enter")},
            {"on the next label", click(6, 1), pressed("Right Enter")},
            {"two labels on", click(14, 1), pressed("Right Right Enter")},
            {"the shorter way round", click(22, 1), pressed("Left Enter")},
            {"one click after another", then(click(12, 1), click(9, 1)),
             pressed("Right Right Enter Left Enter")},
            {"right click anywhere", rightClick(50, 20), pressed("Esc")},
            {"wheel up", wheelUp(), pressed("Left")},
            {"wheel down", wheelDown(), pressed("Right")},
            {"between two labels", click(10, 1), std::nullopt},
            {"on the frame", click(3, 0), std::nullopt},
            {"on the shadow", click(24, 2), std::nullopt},
            {"far from the bar", click(60, 12), std::nullopt},
        },
        runMarkingBar);
}

}  // namespace
}  // namespace tui
