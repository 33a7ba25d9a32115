#include "numprompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame.h"
#include "headless_console.h"
#include "painting.h"

namespace {

using tui::HeadlessConsole;
using tui::ScreenArray;
using Screen = HeadlessConsole;

const std::string NOTICE = "Number out of range!";

// The keys that type the text, as names: "19" gives "1 9".
std::string typed(const std::string& text) {
    std::string names;
    for (const char c : text)
        names += std::string(names.empty() ? "" : " ") + c;
    return names;
}

bool noticeShown() {
    return Screen::rowText(12, 35, 54) == NOTICE;
}

struct Try {
    std::string keys;
    int notices;  // how often the message box came up
    bool ends;    // otherwise the last try was refused and the notice waits for a key
};

// Right, Backspace deletes the initial "0" first.
const std::string FRESH = "Right Backspace ";

TEST(Numprompt, AcceptsOnlyWholeNumbersFromOneToNineteen) {
    const Try tries[] = {
        {"Enter", 1, false},
        {"5 Enter", 1, false},
        {"1 Enter", 0, true},
        {"7 Enter", 1, false},
        {"a Enter", 1, false},
        {"Esc Enter", 1, false},
        {FRESH + "5 Enter", 0, true},
        {FRESH + "1 9 Enter", 0, true},
        {FRESH + "2 0 Enter", 1, false},
        {FRESH + "Space 7 Enter", 0, true},
        {FRESH + "+ 7 Enter", 0, true},
        {FRESH + "- 7 Enter", 1, false},
        {FRESH + "0 0 7 Enter", 0, true},
        {FRESH + "1 9 9 Enter", 1, false},
        {FRESH + "Enter", 1, false},
        {FRESH + typed("4294967297") + " Enter", 1, false},
        {FRESH + typed("4294967315") + " Enter", 1, false},
        {FRESH + typed("18446744073709551617") + " Enter", 1, false},
        {FRESH + typed(std::string(30, '9')) + " Enter", 1, false},
        {FRESH + "- " + typed("4294967295") + " Enter", 1, false},
        // After a refusal the field keeps its text and the cursor starts on
        // the first cell again.
        {"Enter x 1 Enter", 1, true},
        {"7 Enter Esc 1 Enter", 2, false},
        {"7 Enter Esc Right Right Backspace Backspace 1 Enter", 1, true},
        {"Enter Enter Enter Enter 1 Enter", 2, true},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.keys);
        HeadlessConsole console;
        console.pressKeys(t.keys);
        int notices = 0;
        bool noticeBefore = false;
        console.onKeyRead([&](std::size_t) {
            if (noticeShown() && !noticeBefore) ++notices;
            noticeBefore = noticeShown();
        });
        if (t.ends) {
            EXPECT_EQ(numprompt::run(), 0);
            EXPECT_EQ(console.keysLeft(), 0u);
            for (const tui::ScreenCell cell : tui::screenCells())
                ASSERT_EQ(cell, 0x0720);
            EXPECT_EQ(HeadlessConsole::cursor(), (tui::CursorPosition{0, 0}));
        } else {
            EXPECT_THROW(numprompt::run(), tui::ScriptExhausted);
            EXPECT_TRUE(noticeShown());
        }
        EXPECT_EQ(notices, t.notices);
    }
}

// Every cell outside the rectangle shows the desktop.
void expectDesktopOutside(const ScreenArray& desktop, const tui::Rect& r) {
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            if (column >= r.left && column <= r.right && row >= r.top && row <= r.bottom) {
                continue;
            }
            ASSERT_EQ(Screen::cell(column, row), desktop[row * tui::SCREEN_COLUMNS + column])
                << "cell (" << column << ", " << row << ")";
        }
    }
}

TEST(Numprompt, ShowsTheInputBoxOverTheDesktopAndTheNoticeBelowIt) {
    HeadlessConsole console;
    tui::paintDesktop();
    const ScreenArray desktop = tui::screenCells();
    tui::fillScreen(7, 1, 'x');
    console.pressKeys("Enter Esc 1 Enter");
    std::vector<ScreenArray> atKey;
    console.onKeyRead([&](std::size_t keysBefore) {
        atKey.push_back(tui::screenCells());
        if (keysBefore == 0) {
            EXPECT_EQ(Screen::cell(0, 0), 0x03C9);
            EXPECT_EQ(Screen::cell(29, 6), 0x03BC);
            EXPECT_EQ(Screen::rowText(2, 2, 27), "Input number: (0 < n < 20)");
            EXPECT_EQ(Screen::rowAttributes(2, 2, 27), std::vector<std::uint8_t>(26, 0x74));
            EXPECT_EQ(Screen::rowText(4, 2, 27), "0" + std::string(25, '\xB0'));
            EXPECT_EQ(Screen::rowAttributes(4, 2, 27), std::vector<std::uint8_t>(26, 0x83));
            EXPECT_EQ(Screen::cursor(), (tui::CursorPosition{2, 4}));
            EXPECT_EQ(Screen::rowAttributes(7, 2, 31), std::vector<std::uint8_t>(30, 0x08));
            expectDesktopOutside(desktop, {0, 0, 31, 7});
        }
        if (keysBefore == 1) {
            EXPECT_EQ(Screen::cell(28, 10), 0x03C9);
            EXPECT_EQ(Screen::cell(61, 18), 0x03BC);
            EXPECT_EQ(Screen::rowText(12, 35, 54), NOTICE);
            EXPECT_EQ(Screen::rowText(15, 43, 46), " Ok ");
            EXPECT_EQ(Screen::rowAttributes(15, 44, 45), std::vector<std::uint8_t>(2, 0x34));
        }
    });

    EXPECT_EQ(numprompt::run(), 0);

    ASSERT_EQ(atKey.size(), 4u);
    EXPECT_EQ(atKey[2], atKey[0]) << "the notice restores the desktop and the box";
}

}  // namespace
