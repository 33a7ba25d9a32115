/*
 * Shows windows on a headless console and compares the screen, cell by cell, with values written
 * out as numbers. A cell holds its attribute in the high byte and its character in the low one, so
 * 0x03C9 is the corner 0xC9 in attribute 0x03. Several tests copy the screen before show() and
 * compare it after hide(), which checks that a window puts back what it covered. Each test makes
 * its own console before it touches the screen.
 */
#include <gtest/gtest.h>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/window.h>

#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

TEST(Window, AllDefaultsFillTheScreenAndHideRestoresEveryCell) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    Window window;
    window.show();
    EXPECT_EQ(Screen::cell(0, 0), 0x03C9);
    EXPECT_EQ(Screen::cell(79, 24), 0x03BC);
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 78; ++column)
            ASSERT_EQ(Screen::cell(column, row), 0x42B0);
    }
    window.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(Window, ShadowDarkensTheStripsRightAndBelowAndKeepsTheirCharacters) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    Window window(10, 5, 30, 12, 14, 1, ' ', DEFAULT, DEFAULT, DEFAULT, 1);
    window.show();
    EXPECT_EQ(window.inner(), (Rect{11, 6, 29, 11}));
    for (int row = 6; row <= 11; ++row) {
        EXPECT_EQ(Screen::rowText(row, 11, 29), std::string(19, ' '));
        EXPECT_EQ(Screen::attribute(30, row), 0x03) << "the frame's column";
    }
    // The shadow is two columns wide and one row high, set off from the window: for 10,5 to 30,12
    // it covers columns 31 and 32 from row 6, and row 13 from column 12. The three cells checked
    // last lie just outside it.
    for (int row = 6; row <= 12; ++row) {
        for (const int column : {31, 32}) {
            EXPECT_EQ(Screen::attribute(column, row), 0x08);
            EXPECT_EQ(Screen::character(column, row), cellCharacter(before[row * 80 + column]));
        }
    }
    for (int column = 12; column <= 32; ++column)
        EXPECT_EQ(Screen::attribute(column, 13), 0x08);
    EXPECT_EQ(Screen::cell(11, 13), before[13 * 80 + 11]);
    EXPECT_EQ(Screen::cell(33, 6), before[6 * 80 + 33]);
    EXPECT_EQ(Screen::cell(31, 5), before[5 * 80 + 31]);

    // Hiding gives a shadow cell its old attribute back but keeps the character it holds by then,
    // so the 'A' survives and the 0x08 does not.
    writeCell(31, 8, 0x0841);  // written into the shadow while shown
    window.hide();
    ScreenArray expected = before;
    expected[8 * 80 + 31] = makeCell('A', cellAttribute(before[8 * 80 + 31]));
    EXPECT_EQ(screenCells(), expected);
}

// Each window saves what lies under it when shown, so b's saved cells include part of a. Hiding a
// first wipes the overlap, and b then puts its copy of a back on the desktop.
TEST(Window, OverlappingWindowsRestoreOnlyInReverseOrder) {
    for (const bool reverseOrder : {true, false}) {
        HeadlessConsole console;
        paintDesktop();
        const ScreenArray before = screenCells();
        Window a(5, 5, 30, 15, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, 1);
        Window b(20, 10, 50, 20, 7, 1, DEFAULT, DEFAULT, DEFAULT, DEFAULT, 1);
        a.show();
        b.show();
        if (reverseOrder) {
            b.hide();
            a.hide();
        } else {
            a.hide();
            b.hide();
        }
        EXPECT_EQ(screenCells() == before, reverseOrder);
    }
}

TEST(Window, MoveToRestoresTheOldPlaceAndShowsAtTheNew) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    Window window(10, 5, 30, 12, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, 1);
    window.show();
    window.moveTo(40, 5, 60, 12);
    // Columns 10 to 32 and rows 5 to 13 take in the old shadow as well as the old window.
    for (int row = 5; row <= 13; ++row) {
        for (int column = 10; column <= 32; ++column) {
            ASSERT_EQ(Screen::cell(column, row), before[row * 80 + column]);
        }
    }
    EXPECT_EQ(Screen::cell(40, 5), 0x03C9);
    EXPECT_EQ(Screen::cell(41, 6), 0x42B0);
    EXPECT_EQ(Screen::attribute(62, 12), 0x08);
    window.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(Window, SmallWindowsHaveOneOrNoInteriorCells) {
    HeadlessConsole console;
    Window three(10, 10, 12, 12);
    three.show();
    EXPECT_EQ(Screen::cell(11, 11), 0x42B0);
    // Two columns are all frame: row 12 shows the left and right lines side by side, with nothing
    // between.
    Window two(20, 10, 21, 14);
    two.show();
    EXPECT_EQ(Screen::rowText(12, 20, 21), "\xBA\xBA");
    two.hide();
    three.hide();
    for (const ScreenCell cell : screenCells())
        ASSERT_EQ(cell, 0x0720);
}

// The destructor does not hide the window; a caller that wants the background back must call
// hide() first.
TEST(Window, DestroyingAShownWindowLeavesItsImage) {
    HeadlessConsole console;
    {
        Window window(10, 10, 20, 15);
        window.show();
    }
    EXPECT_EQ(Screen::cell(10, 10), 0x03C9);
}

struct SetUpCase {
    Rect rect;
    bool refusedInTheDemoBuild;
};

TEST(Window, TheDemoBuildRefusesRectanglesThatAreEmptyOrLeaveTheScreen) {
    const SetUpCase cases[] = {
        {{0, 0, 80, 10}, true},  {{5, 5, 5, 10}, true},   {{5, 10, 20, 10}, true},
        {{0, 20, 10, 25}, true}, {{0, 0, 79, 24}, false}, {{78, 23, 79, 24}, false},
    };
    for (const SetUpCase& c : cases) {
        HeadlessConsole console;
        Window window;
        window.init(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        // A refused init() leaves the rectangle of the default window, 0,0 to 79,24. Right and
        // bottom are inclusive, so 80 and 25 are already off the screen. Other builds take every
        // case as given.
        const bool refused = DEMO_BUILD && c.refusedInTheDemoBuild;
        EXPECT_EQ(window.rect(), refused ? Rect(0, 0, 79, 24) : c.rect)
            << int(c.rect.left) << "," << int(c.rect.top) << "," << int(c.rect.right) << ","
            << int(c.rect.bottom);
    }
}

TEST(Window, InitGivesANewSetOfPiecesFromItsParameters) {
    HeadlessConsole console;
    Window window;
    window.init(2, 2, 8, 6, 15, 1, '.', 14, 1, 1, 1);
    window.show();
    // Colour 14 on 1 makes the frame's 0x1E, and 15 on 1 with '.' (0x2E) makes the interior's
    // 0x1F2E.
    EXPECT_EQ(Screen::cell(2, 2), 0x1EDA);
    EXPECT_EQ(Screen::cell(3, 3), 0x1F2E);
    EXPECT_EQ(Screen::attribute(9, 3), 0x08);
    EXPECT_EQ(Screen::attribute(0, 0), 0x07);
}

}  // namespace
}  // namespace tui
