/*
 * Drives a Button through show and press on a headless console and compares the resulting cells
 * with literal rows of characters and attributes. Tests that look for stray drawing first fill the
 * screen with a pattern and keep a copy to compare against. Keys are queued before press runs,
 * because press takes its key from that script, and the waits it makes are recorded in
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/build_variant.h>
#include <tui/button.h>
#include <tui/headless_console.h>

#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

// The picture of the default "OK" button at (0, 0), row by row.
const std::vector<std::string> OK_BUTTON_ROWS = {
    "\xDA\xC4\xC4\xC4\xC4\xBF",
    "\xB3 OK \xB3",
    "\xC0\xC4\xC4\xC4\xC4\xD9",
};
// Each attribute holds the background in its high four bits and the foreground in its low four:
// 0x47 is light gray on red for the border, 0x34 red on cyan for the label and the space on each
// side of it.
const std::vector<std::vector<std::uint8_t>> OK_BUTTON_ATTRIBUTES = {
    {0x47, 0x47, 0x47, 0x47, 0x47, 0x47},
    {0x47, 0x34, 0x34, 0x34, 0x34, 0x47},
    {0x47, 0x47, 0x47, 0x47, 0x47, 0x47},
};

void expectOkButtonAtTopLeft() {
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Screen::rowText(row, 0, 5), OK_BUTTON_ROWS[row]) << "row " << row;
        EXPECT_EQ(Screen::rowAttributes(row, 0, 5), OK_BUTTON_ATTRIBUTES[row]) << "row " << row;
    }
}

// All four edges are inclusive, so Rect{0, 0, 5, 2} holds 6 x 3 = 18 cells. A rectangle whose left
// exceeds its right holds none.
bool insideButton(int column, int row, const Rect& r) {
    return column >= r.left && column <= r.right && row >= r.top && row <= r.bottom;
}

// Every cell outside the rectangle shows what `before` showed.
void expectUntouchedOutside(const ScreenArray& before, const Rect& r) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            if (insideButton(column, row, r)) continue;
            // Cells are stored row after row: cell (79, 24) is element 24 * 80 + 79 = 1999. The
            // assertion ends the scan at the first changed cell, which avoids up to 2000 reports.
            ASSERT_EQ(Screen::cell(column, row), before[row * SCREEN_COLUMNS + column])
                << "cell (" << column << ", " << row << ")";
        }
    }
}

TEST(Button, DefaultOkButtonDrawsItsEighteenCellsAndStaysAfterDestruction) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    {
        // The inner scope destroys the button before the checks, so they prove that its destructor
        // leaves the picture on the screen.
        Button button("OK", 0, 0);
        button.show();
    }
    expectOkButtonAtTopLeft();
    expectUntouchedOutside(before, Rect{0, 0, 5, 2});
}

TEST(Button, AnyKeyPressesWithTheFlatBorderFor500MsThenTheLinesFor250Ms) {
    const char* const keyNames[] = {"q", "Esc", "Up", "Enter"};
    for (const char* keyName : keyNames) {
        SCOPED_TRACE(keyName);
        HeadlessConsole console;
        testing::fillWithPattern();
        Button button("OK", 0, 0);
        button.show();
        console.pressKeys(keyName);
        std::vector<std::uint16_t> waitsSeen;
        // The observer runs during each wait, the only moment the pressed look can be seen: once
        // press returns, the normal look is back.
        console.onWait([&](std::uint16_t milliseconds) {
            waitsSeen.push_back(milliseconds);
            if (milliseconds == 500) {
                EXPECT_EQ(Screen::rowText(0, 0, 5), "\xC9\xCD\xCD\xCD\xCD\xBB");
                EXPECT_EQ(Screen::rowText(1, 0, 5), "\xBA OK \xBA");
                EXPECT_EQ(Screen::rowText(2, 0, 5), "\xC8\xCD\xCD\xCD\xCD\xBC");
                // 0x44 is red on red, so the double-line border is in the cells but blends into
                // its background. The text row differs only at its two ends.
                for (int row : {0, 2}) {
                    EXPECT_EQ(Screen::rowAttributes(row, 0, 5), std::vector<std::uint8_t>(6, 0x44));
                }
                EXPECT_EQ(Screen::rowAttributes(1, 0, 5),
                          (std::vector<std::uint8_t>{0x44, 0x34, 0x34, 0x34, 0x34, 0x44}));
            } else {
                expectOkButtonAtTopLeft();
            }
        });
        button.press();
        EXPECT_EQ(waitsSeen, (std::vector<std::uint16_t>{500, 250}));
        EXPECT_EQ(console.keysLeft(), 0u);
        expectOkButtonAtTopLeft();
    }
}

TEST(Button, PressingTwiceConsumesTwoKeysAndPlaysTheLookTwice) {
    HeadlessConsole console;
    Button button("OK", 0, 0);
    button.show();
    console.pressKeys("a b c");
    button.press();
    button.press();
    // Three keys were scripted and each press took one, so "c" remains.
    EXPECT_EQ(console.keysLeft(), 1u);
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{500, 250, 500, 250}));
}

// A code of 0 is no key at all: the press goes on waiting for a real one.
TEST(Button, ACodeOfZeroIsNoKeyAndThePressWaitsForTheNext) {
    using Kind = ConsoleEvent::Kind;
    HeadlessConsole console;
    Button button("OK", 0, 0);
    button.show();
    console.pressKey(0);
    console.pressKey(0);
    console.pressKeys("q");
    button.press();
    EXPECT_EQ(console.keysLeft(), 0u);
    // The zero codes are consumed and recorded but start no wait; the look plays only after
    // 0x1071, whose high byte is the scan code 0x10 and low byte the character 'q'.
    EXPECT_EQ(console.events(), (std::vector<ConsoleEvent>{{Kind::KeyRead, 0},
                                                           {Kind::KeyRead, 0},
                                                           {Kind::KeyRead, 0x1071},
                                                           {Kind::Wait, 500},
                                                           {Kind::Wait, 250}}));
}

TEST(Button, IsFourColumnsWiderThanItsLabelAndCutsLabelsAfterNineteen) {
    struct Case {
        std::string label;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Sure", "Sure"},
        {"nineteen characters", "nineteen characters"},
        {"Twenty-five letters here!", "Twenty-five letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HeadlessConsole console;
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        // The last four arguments are two foreground and background pairs: 14 on 1 gives the
        // label's 0x1E, 15 on 2 the border's 0x2F.
        Button button(c.label.c_str(), 10, 4, 14, 1, 15, 2);
        button.show();
        const std::string& shown = c.shown;
        // Two border columns and two spaces surround the label. "Sure" therefore ends at column 10
        // + 4 + 3 = 17, and the empty label at 13.
        const int right = 10 + static_cast<int>(shown.size()) + 3;
        EXPECT_EQ(std::string(button.label()), shown);
        EXPECT_EQ(Screen::rowText(5, 11, right - 1), " " + shown + " ");
        EXPECT_EQ(Screen::rowAttributes(5, 11, right - 1),
                  std::vector<std::uint8_t>(shown.size() + 2, 0x1E));
        EXPECT_EQ(Screen::cell(10, 4), 0x2FDA);
        EXPECT_EQ(Screen::cell(right, 6), 0x2FD9);
        expectUntouchedOutside(before, Rect{10, 4, static_cast<std::uint8_t>(right), 6});
    }
}

TEST(Button, ButtonsOffTheScreenTouchNothingBeyondTheirOwnRectangle) {
    // Where the mazewalk build may draw: the button's own cells on the screen.
    struct Case {
        std::uint8_t x, y;
        Rect drawn;
    };
    // Its left lies beyond its right, so no cell counts as inside and the whole screen is
    // compared.
    const Rect nowhere{254, 254, 0, 0};
    // The button is 6 x 3. At (78, 0) it would reach column 83, so only columns 78 and 79 may
    // change; at (0, 23) its third row would be row 25, below the last one.
    const Case cases[] = {{78, 0, {78, 0, 79, 2}},
                          {0, 23, {0, 23, 5, 24}},
                          {76, 23, {76, 23, 79, 24}},
                          {250, 5, nowhere}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << int{c.x} << ", " << int{c.y});
        HeadlessConsole console;
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        Button button("OK", c.x, c.y);
        button.show();
        console.pressKeys("Enter");
        button.press();
        if constexpr (DEMO_BUILD) {
            EXPECT_EQ(screenCells(), before) << "the demo build refuses the window";
        } else {
            // Only the surroundings are checked here; what the visible part of the button looks
            // like is left open.
            expectUntouchedOutside(before, c.drawn);
        }
    }
}

}  // namespace
}  // namespace tui
