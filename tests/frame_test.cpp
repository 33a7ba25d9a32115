/*
 * Checks the rectangle type and the frame drawn along its edges, on a headless screen of 80 x 25
 * cells. Each cell is a 16-bit value with the colours in the high byte and the character in the
 * low one. Drawing first saves what lies under the border, and erasing writes that back, so the
 * tests compare screens from before and after.
 */
#include <gtest/gtest.h>

#include <tui/build_variant.h>
#include <tui/frame.h>
#include <tui/headless_console.h>

#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

TEST(Rect, DefaultsCoverTheWholeScreen) {
    const Rect whole(DEFAULT, DEFAULT, DEFAULT, DEFAULT);
    EXPECT_EQ(whole, (Rect{0, 0, 79, 24}));
    Rect r(1, 2, 3, 4);
    r.set(DEFAULT, 5, DEFAULT, 6);
    EXPECT_EQ(r, (Rect{0, 5, 79, 6}));
    // The edges are unsigned bytes and are not held to the screen: 0 - 1 and 6 - 7 wrap to 255,
    // and 79 + 1 gives 80.
    r.adjust(-1, 1, 1, -7);
    EXPECT_EQ(r.left, 255);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 80);
    EXPECT_EQ(r.bottom, 255);
}

TEST(Frame, DefaultFrameIsACyanDoubleLineBoxAroundTheScreen) {
    HeadlessConsole console;
    Frame frame(DEFAULT, DEFAULT, DEFAULT, DEFAULT);
    frame.draw();
    EXPECT_EQ(Screen::cell(0, 0), 0x03C9);
    EXPECT_EQ(Screen::cell(79, 0), 0x03BB);
    EXPECT_EQ(Screen::cell(0, 24), 0x03C8);
    EXPECT_EQ(Screen::cell(79, 24), 0x03BC);
    EXPECT_EQ(Screen::cell(40, 0), 0x03CD);
    EXPECT_EQ(Screen::cell(0, 12), 0x03BA);
    EXPECT_EQ(Screen::cell(1, 1), 0x0720);
}

TEST(Frame, SingleLineStyleUsesTheSingleBoxCharacters) {
    HeadlessConsole console;
    // The last argument selects the single line; 15 on 1 gives the attribute 0x1F.
    Frame frame(10, 5, 13, 7, 15, 1, 1);
    frame.draw();
    EXPECT_EQ(Screen::rowText(5, 10, 13), "\xDA\xC4\xC4\xBF");
    EXPECT_EQ(Screen::rowText(6, 10, 13), "\xB3  \xB3");
    EXPECT_EQ(Screen::rowText(7, 10, 13), "\xC0\xC4\xC4\xD9");
    EXPECT_EQ(Screen::attribute(10, 5), 0x1F);
}

// Foreground and background are both 4, so every cell is 0x44 and the line characters cannot be
// seen.
TEST(Frame, ASameColouredFrameIsASolidBand) {
    HeadlessConsole console;
    Frame frame(0, 0, 5, 2, 4, 4);
    frame.draw();
    EXPECT_EQ(Screen::rowAttributes(0, 0, 5), std::vector<std::uint8_t>(6, 0x44));
}

TEST(Frame, EraseRestoresEveryBorderCellAndKeepsTheInterior) {
    // The second rectangle is two columns wide and thus all border; the last two touch the
    // screen's edges.
    const Rect cases[] = {{10, 5, 13, 7}, {10, 5, 11, 9}, {0, 0, 79, 24}, {70, 20, 79, 24}};
    for (const Rect& r : cases) {
        HeadlessConsole console;
        testing::fillWithPattern();
        ScreenArray expected = screenCells();
        Frame frame(r.left, r.top, r.right, r.bottom);
        frame.draw();
        const bool hasInterior = r.left + 1 < r.right;
        if (hasInterior) {
            // Written after the draw, so it survives only if erase leaves the interior alone.
            writeCell(r.left + 1, r.top + 1, 0x4E2A);
            expected[(r.top + 1) * SCREEN_COLUMNS + r.left + 1] = 0x4E2A;
        }
        frame.erase();
        EXPECT_EQ(screenCells(), expected) << int(r.left) << "," << int(r.top);
    }
}

// The second draw saves the first one's border, and the original background is lost.
TEST(Frame, DrawingTwiceSavesTheBoxSoEraseLeavesIt) {
    HeadlessConsole console;
    Frame frame(2, 2, 6, 5);
    frame.draw();
    const ScreenArray boxed = screenCells();
    frame.draw();
    frame.erase();
    EXPECT_EQ(screenCells(), boxed);
}

TEST(Frame, EraseBeforeAnyDrawWritesWhatTheBuildPromises) {
    HeadlessConsole console;
    Frame frame(2, 2, 6, 5);
    frame.erase();
    if (DEMO_BUILD) {
        EXPECT_EQ(Screen::cell(2, 2), 0x0000);
        EXPECT_EQ(Screen::cell(6, 5), 0x0000);
    }
    EXPECT_EQ(Screen::cell(3, 3), 0x0720);  // the interior is never touched
}

// A rectangle needs at least two rows and two columns; these have one row and one column.
TEST(Frame, ADegenerateRectangleDrawsNothing) {
    HeadlessConsole console;
    const ScreenArray before = screenCells();
    Frame flat(5, 5, 20, 5);
    flat.draw();
    Frame thin(5, 5, 5, 10);
    thin.draw();
    EXPECT_EQ(screenCells(), before);
}

}  // namespace
}  // namespace tui
