/*
 * Runs the number prompt against a scripted console and watches the screen whenever a key is read.
 * One test tells accepted input from refused input by whether run returns or uses up its keys with
 * the notice still open. Another compares whole screens with pictures built by hand, and the last
 * checks that clicks do the same as keys. The scripts rely on the field starting as "0" with the
 * cursor on it, so a typed digit goes in front.
 */
#include "numprompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "dialog_pictures.h"
#include "mouse_fixtures.h"

namespace {

using tui::HeadlessConsole;
using tui::ScreenArray;
using Screen = HeadlessConsole;

const std::string NOTICE = "Number out of range!";

// The keys that type the text, as names: "19" gives "1 9".
std::string typed(const std::string& text) {
    // A space goes before each name but the first, so an empty text gives no keys at all.
    std::string names;
    for (const char c : text)
        names += std::string(names.empty() ? "" : " ") + c;
    return names;
}

// Columns 35 to 54 are the 20 cells that the notice fills on row 12 of the message box.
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
    // Without FRESH the 0 stays behind the typed digit: "1 Enter" enters 10 and is accepted, "5
    // Enter" enters 50 and is refused. The long numbers catch a value cut to fewer bits:
    // 4294967297 is 2^32 + 1 and 4294967315 is 2^32 + 19, which would pass as 1 and 19.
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
        // Counts a notice when it appears, not at each key read while it stays up. The last read,
        // which finds no key left, has to count too: "Enter" alone expects one notice.
        console.onKeyRead([&](std::size_t) {
            if (noticeShown() && !noticeBefore) ++notices;
            noticeBefore = noticeShown();
        });
        if (t.ends) {
            EXPECT_EQ(numprompt::run(), 0);
            EXPECT_EQ(console.keysLeft(), 0u);
            // An accepted number leaves a blank screen, gray on black, with the cursor at the top
            // left.
            for (const tui::ScreenCell cell : tui::screenCells())
                ASSERT_EQ(cell, 0x0720);
            EXPECT_EQ(HeadlessConsole::cursor(), (tui::CursorPosition{0, 0}));
        } else {
            // The script runs dry while the notice waits, so run ends by the exception instead of
            // returning.
            EXPECT_THROW(numprompt::run(), tui::ScriptExhausted);
            EXPECT_TRUE(noticeShown());
        }
        EXPECT_EQ(notices, t.notices);
    }
}

TEST(Numprompt, ShowsTheInputBoxOverTheDesktopAndTheNoticeBelowIt) {
    HeadlessConsole console;
    tui::paintDesktop();
    const ScreenArray desktop = tui::screenCells();
    // Covers the desktop just captured, so the pictures match only if run paints the desktop
    // itself.
    tui::fillScreen(7, 1, 'x');
    console.pressKeys("Right Enter Esc 1 Enter");
    std::vector<ScreenArray> atKey;
    std::vector<std::optional<tui::CursorPosition>> cursorAtKey;
    console.onKeyRead([&](std::size_t) {
        atKey.push_back(tui::screenCells());
        cursorAtKey.push_back(Screen::cursor());
    });

    EXPECT_EQ(numprompt::run(), 0);

    tui::testing::DialogPicture asking(desktop);
    asking.window({0, 0, 29, 6}, 0x03, 250, 0x74)
        .shadow({0, 0, 29, 6})
        .text(2, 2, "Input number: (0 < n < 20)", 0x74)
        .text(2, 4, "0" + std::string(25, '\xB0'), 0x83);
    // Drawn over the asking picture, because the input box stays visible behind the notice.
    tui::testing::DialogPicture refusing(asking.cells());
    refusing.window({28, 10, 61, 18}, 0x03, ' ', 0x47)
        .shadow({28, 10, 61, 18})
        .text(35, 12, NOTICE, 0x47)
        .button(42, 14, "Ok", 0x34, 0x47);
    // One snapshot for each key, taken before it acts: Right, Enter, Esc, 1, Enter. So index 2
    // shows the notice that the first Enter raised.
    ASSERT_EQ(atKey.size(), 5u);
    EXPECT_TRUE(tui::testing::sameScreen(atKey[0], asking.cells()));
    EXPECT_TRUE(tui::testing::sameScreen(atKey[1], asking.cells()));
    EXPECT_TRUE(tui::testing::sameScreen(atKey[2], refusing.cells()));
    EXPECT_TRUE(tui::testing::sameScreen(atKey[3], asking.cells())) << "the notice is gone";
    EXPECT_EQ(cursorAtKey[0], (tui::CursorPosition{2, 4}));
    EXPECT_EQ(cursorAtKey[1], (tui::CursorPosition{3, 4}));
    EXPECT_EQ(cursorAtKey[3], (tui::CursorPosition{2, 4})) << "back on the first cell";
}

// The field lies on row 4 from column 2; editing starts on the proposed 0.
TEST(Numprompt, ANumberIsEnteredWithClicksOnTheFieldAndTheNotice) {
    namespace t = tui::testing;
    const auto run = [] { numprompt::run(); };
    // A click on column 3 puts the cursor behind the 0, just as Right does. A click at 45, 15 hits
    // the Ok button and stands for the x that closes the notice. Column 1 is outside the field, so
    // that click must change nothing.
    t::expectMouseAsKeys(
        {
            {"after the 0", t::then(t::click(3, 4), t::pressed("Backspace 7 Enter")),
             t::pressed("Right Backspace 7 Enter")},
            {"the notice closed by a click",
             t::then(t::pressed("9 Enter"), t::then(t::click(45, 15), t::pressed("Enter"))),
             t::pressed("9 Enter x Enter")},
            {"beside the field", t::then(t::click(1, 4), t::pressed("5")), t::pressed("5")},
        },
        run);
}
}  // namespace
