/*
 * Runs the whole button program on a headless console and compares complete screens, not just the
 * button's cells. The expected screen is the one from before the run with the button laid over its
 * corner, in its normal or pressed look. Observers take the actual screen at the key read and
 * during both waits, and a second test sets mouse scripts against key scripts.
 */
#include "buttondemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>

#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace {

using tui::HeadlessConsole;
using tui::ScreenArray;

// The button's 18 cells, columns 0 to 5 of rows 0 to 2.
constexpr int BUTTON_COLUMNS = 6;
constexpr int BUTTON_ROWS = 3;

// The screen before the program with the button drawn over its top-left corner.
ScreenArray withButton(const ScreenArray& before, bool pressed) {
    const std::vector<std::string> rows =
        pressed ? std::vector<std::string>{"\xC9\xCD\xCD\xCD\xCD\xBB", "\xBA OK \xBA",
                                           "\xC8\xCD\xCD\xCD\xCD\xBC"}
                : std::vector<std::string>{"\xDA\xC4\xC4\xC4\xC4\xBF", "\xB3 OK \xB3",
                                           "\xC0\xC4\xC4\xC4\xC4\xD9"};
    const std::uint8_t border = pressed ? 0x44 : 0x47;
    ScreenArray expected = before;
    for (int row = 0; row < BUTTON_ROWS; ++row) {
        for (int column = 0; column < BUTTON_COLUMNS; ++column) {
            // The label area is the middle row without its two border columns: columns 1 to 4,
            // spaces included.
            const bool label = row == 1 && column > 0 && column < BUTTON_COLUMNS - 1;
            expected[row * tui::SCREEN_COLUMNS + column] =
                tui::makeCell(static_cast<std::uint8_t>(rows[row][column]), label ? 0x34 : border);
        }
    }
    return expected;
}

TEST(Buttondemo, AnyKeyPressesTheButtonWhichStaysOverTheUntouchedScreen) {
    const char* const keyNames[] = {"q", "Esc", "Up", "Enter", "Space"};
    for (const char* keyName : keyNames) {
        SCOPED_TRACE(keyName);
        HeadlessConsole console;
        tui::testing::fillWithPattern();
        const ScreenArray before = tui::screenCells();
        console.pressKeys(keyName);
        std::vector<ScreenArray> atKey;
        // The screen is copied as the key is read, which shows that the button was already drawn
        // before the program asked for input.
        console.onKeyRead([&](std::size_t) { atKey.push_back(tui::screenCells()); });
        std::vector<std::uint16_t> waits;
        console.onWait([&](std::uint16_t milliseconds) {
            waits.push_back(milliseconds);
            // The 500 ms wait must show the pressed look; any other wait must show the normal one.
            EXPECT_EQ(tui::screenCells(), withButton(before, milliseconds == 500))
                << "during the " << milliseconds << " ms wait";
        });

        EXPECT_EQ(buttondemo::run(), 0);

        // This must stop the test on a wrong count, since the next line reads element 0.
        ASSERT_EQ(atKey.size(), 1u);
        EXPECT_EQ(atKey[0], withButton(before, false));
        EXPECT_EQ(waits, (std::vector<std::uint16_t>{500, 250}));
        EXPECT_EQ(tui::screenCells(), withButton(before, false));
        EXPECT_EQ(HeadlessConsole::cursor(), std::nullopt) << "the cursor is never moved";
    }
}

TEST(Buttondemo, AClickAnywherePressesTheButtonAsAKeyDoes) {
    namespace t = tui::testing;
    // The pattern is laid inside the lambda so that every run starts from the same screen.
    const auto run = [] {
        t::fillWithPattern();
        buttondemo::run();
    };
    t::expectMouseAsKeys(
        {
            {"on the button", t::click(2, 1), t::pressed("q")},
            {"elsewhere", t::click(70, 20), t::pressed("q")},
            {"right click", t::rightClick(40, 12), t::pressed("q")},
            {"the wheel", t::then(t::wheelUp(), t::wheelDown()), std::nullopt},
        },
        run);
}
}  // namespace
