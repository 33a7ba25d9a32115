/*
 * Checks the modal message box: its geometry and colours, the one key or click that closes it, and
 * the screen it restores. Because the box removes itself before run returns, its picture is taken
 * by a hook at the moment it reads its key, and then compared with a drawn picture or probed at
 * corners and texts. The two builds place the box differently, so each has its own tests: one has
 * a fixed box, the other sizes it from the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/message_box.h>
#include <tui/painting.h>

#include "dialog_pictures.h"
#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

// Runs the box with one key and returns the screen as it was while the box
// waited for that key.
ScreenArray screenWhileRunning(MessageBox& box, HeadlessConsole& console) {
    ScreenArray seen{};
    // Both the key and the hook must be in place before run, which returns only after its key has
    // been read.
    console.pressKeys("Enter");
    console.onKeyRead([&](std::size_t) { seen = screenCells(); });
    box.run();
    return seen;
}

std::uint8_t characterIn(const ScreenArray& cells, int column, int row) {
    return cellCharacter(cells[row * SCREEN_COLUMNS + column]);
}
std::string textIn(const ScreenArray& cells, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        text += static_cast<char>(characterIn(cells, column, row));
    }
    return text;
}

// A message of n characters in which a shift by one cell shows.
std::string digits(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>('0' + i % 10);
    return text;
}

// The geometry a box shows, read back from its picture.
struct Placement {
    Rect box;
    int messageColumn;
    int buttonColumn;  // the button window's left edge
    int buttonRow;     // the button window's top edge
};

// Probes two opposite corners of the box and of the button instead of all cells, so colours and
// shadow are not covered here.
void expectPlacement(const ScreenArray& cells, const std::string& message,
                     const std::string& buttonLabel, const Placement& p) {
    EXPECT_EQ(characterIn(cells, p.box.left, p.box.top), 0xC9);
    EXPECT_EQ(characterIn(cells, p.box.right, p.box.bottom), 0xBC);
    const int messageRow = p.box.top + 2;
    EXPECT_EQ(textIn(cells, messageRow, p.messageColumn,
                     p.messageColumn + static_cast<int>(message.size()) - 1),
              message);
    // The button is the label plus a space and a frame cell on either side: Sure at column 38 ends
    // at 38 + 4 + 3 = 45, with its text between blanks in columns 39 to 44.
    const int buttonRight = p.buttonColumn + static_cast<int>(buttonLabel.size()) + 3;
    EXPECT_EQ(characterIn(cells, p.buttonColumn, p.buttonRow), 0xDA);
    EXPECT_EQ(characterIn(cells, buttonRight, p.buttonRow + 2), 0xD9);
    EXPECT_EQ(textIn(cells, p.buttonRow + 1, p.buttonColumn + 1, buttonRight - 1),
              " " + buttonLabel + " ");
}

TEST(MessageBox, EveryRunRestoresTheScreenAndConsumesOneKeyOfAnyKind) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    // One box serves all four runs, so a run must leave nothing behind that changes the next.
    MessageBox box("No way.", "Sure");
    const char* const keyNames[] = {"Esc", "Left", "x", "Enter"};
    for (const char* keyName : keyNames) {
        SCOPED_TRACE(keyName);
        // Drops the events of the previous run, so the two expected waits belong to this run
        // alone.
        console.clearEvents();
        console.pressKeys(keyName);
        box.run();
        EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{500, 250}));
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(screenCells(), before);
    }
}

TEST(MessageBox, AClickAnywhereClosesTheBoxAsAKeyDoes) {
    using namespace testing;
    const auto program = [] {
        paintDesktop();
        MessageBox box("No way.", "Sure");
        box.run();
    };
    // A click closes the box wherever it falls, inside or outside, with either button. The wheel
    // cases name no matching key.
    expectMouseAsKeys(
        {
            {"on the button", click(41, 14), pressed("x")},
            {"far from the box", click(0, 0), pressed("x")},
            {"right click", rightClick(79, 24), pressed("x")},
            {"wheel up", wheelUp(), std::nullopt},
            {"wheel down", wheelDown(), std::nullopt},
        },
        program);
}

#if !defined(TUI_DEMO_BUILD)

TEST(MessageBox, MazewalkBuildNoWayPicture) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    MessageBox box("No way.", "Sure");
    const ScreenArray seen = screenWhileRunning(box, console);

    testing::DialogPicture expected(before);
    // The shadow is drawn over the kept pattern, outside the window, and the button after the
    // message, in the order in which they lie on the screen.
    expected.window({20, 10, 60, 16}, 0x03, ' ', 0x47)
        .shadow({20, 10, 60, 16})
        .text(38, 12, "No way.", 0x47)
        .button(38, 13, "Sure", 0x74, 0x47);
    EXPECT_TRUE(testing::sameScreen(seen, expected.cells()));
}

TEST(MessageBox, MazewalkBuildCentresMessageAndButtonInTheFixedBox) {
    struct Case {
        std::string message;
        std::string label;
        int messageColumn;
        int buttonColumn;
    };
    // The message starts at 41 minus half its length and the button at 40 minus half the label's,
    // halves rounded down: 7 characters give 41 - 3 = 38, a label of 19 gives 40 - 9 = 31. With 38
    // characters the message fills columns 22 to 59 and ends right beside the frame at 60.
    const Case cases[] = {
        {"No way.", "Sure", 38, 38},
        {digits(38), "Ok", 22, 39},
        {"", "", 41, 40},
        {"Maze file could not be read.", "nineteen characters", 27, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        HeadlessConsole console;
        MessageBox box(c.message.c_str(), c.label.c_str());
        expectPlacement(screenWhileRunning(box, console), c.message, c.label,
                        {{20, 10, 60, 16}, c.messageColumn, c.buttonColumn, 13});
    }
}

#else

TEST(MessageBox, DemoBuildNumberOutOfRangePicture) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    MessageBox box("Number out of range!", "Ok");
    const ScreenArray seen = screenWhileRunning(box, console);

    testing::DialogPicture expected(before);
    expected.window({28, 10, 61, 18}, 0x03, ' ', 0x47)
        .shadow({28, 10, 61, 18})
        .text(35, 12, "Number out of range!", 0x47)
        .button(42, 14, "Ok", 0x34, 0x47);
    EXPECT_TRUE(testing::sameScreen(seen, expected.cells()));
}

TEST(MessageBox, DemoBuildSizesAndPlacesTheBoxFromTheMessage) {
    struct Case {
        std::string message;
        std::uint8_t left, top;
        Placement expected;
    };
    // The box is as wide as the message plus 4, but at least 34: 40 characters give 44 columns, 10
    // give 34. The default left edge comes from the width before it is raised, so 20 characters
    // start at (80 - 24) / 2 = 28 and the box reaches 61. Message and button are centred in the
    // final width: 28 + 7 = 35 and 28 + 14 = 42.
    const Case cases[] = {
        {"Number out of range!", DEFAULT, DEFAULT, {{28, 10, 61, 18}, 35, 42, 14}},
        {digits(40), DEFAULT, DEFAULT, {{18, 10, 61, 18}, 20, 37, 14}},
        {digits(10), 5, 2, {{5, 2, 38, 10}, 17, 19, 6}},
        {digits(30), 5, 2, {{5, 2, 38, 10}, 7, 19, 6}},
        {digits(72), DEFAULT, DEFAULT, {{2, 10, 77, 18}, 4, 37, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        HeadlessConsole console;
        MessageBox box(c.message.c_str(), "Ok", c.left, c.top);
        expectPlacement(screenWhileRunning(box, console), c.message, "Ok", c.expected);
    }
}

// The refused box writes into the full-screen default window it kept: its
// interior, its colours, no shadow; the button keeps its computed place.
TEST(MessageBox, DemoBuildBoxLeavingTheScreenKeepsTheFullScreenWindow) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    const std::string message = digits(40);
    // A message of 40 makes the box 44 wide, so from column 50 it would reach 93. The button is
    // still computed from the refused box: column 50 + 19 = 69, row 3 + 4 = 7. The message instead
    // follows the full-screen window, two cells in from its corner.
    MessageBox box(message.c_str(), "Ok", 50, 3);
    const ScreenArray seen = screenWhileRunning(box, console);

    testing::DialogPicture expected(before);
    expected.window({0, 0, 79, 24}, 0x03, 176, 0x42)
        .text(2, 2, message, 0x42)
        .button(69, 7, "Ok", 0x34, 0x47);
    EXPECT_TRUE(testing::sameScreen(seen, expected.cells()));
    // Closing must restore the whole screen, since here the window covered all of it.
    EXPECT_EQ(screenCells(), before);
}

#endif

}  // namespace
}  // namespace tui
