#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/input_box.h>
#include <tui/painting.h>

#include "dialog_pictures.h"
#include "mouse_fixtures.h"
#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

constexpr char EMPTY = '\xB0';  // the default empty-cell character, light shade
const char* const NUMBER_PROMPT = "Input number: (0 < n < 20)";

// The text followed by that many empty cells. Appending (rather than adding a
// literal in front of a temporary) keeps g++ -O3 from a false -Wrestrict alarm.
std::string padded(std::string text, std::size_t emptyCells) {
    text.append(emptyCells, EMPTY);
    return text;
}

// Shows the box, edits it with the keys and returns the result string.
std::string editWith(InputBox& box, HeadlessConsole& console, const char* keys) {
    console.pressKeys(keys);
    box.edit();
    EXPECT_EQ(console.keysLeft(), 0u) << "Enter ended the edit early";
    return box.text();
}

// With the default width the demo build's box is as wide as the mazewalk
// build's, so one picture serves both.
TEST(InputBox, PromptFieldAndFillPictureAtTwelveTen) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const ScreenArray before = screenCells();
    InputBox box("Enter number of cols:", "8", 12, 10);
    box.show();

    testing::DialogPicture expected(before);
    expected.window({12, 10, 36, 16}, 0x03, 250, 0x74)
        .shadow({12, 10, 36, 16})
        .text(14, 12, "Enter number of cols:", 0x74)
        .text(14, 14, padded("8", 20), 0x83);
    EXPECT_TRUE(testing::sameScreen(screenCells(), expected.cells()));

    std::optional<CursorPosition> cursorAtFirstKey;
    console.onKeyRead([&](std::size_t) { cursorAtFirstKey = Screen::cursor(); });
    editWith(box, console, "Enter");
    const int startColumn = DEMO_BUILD ? 14 : 15;  // on the "8", or after it
    EXPECT_EQ(cursorAtFirstKey, (CursorPosition{startColumn, 14}));
    box.hide();
    EXPECT_EQ(screenCells(), before);
}

TEST(InputBox, FullFieldPushesOutReplacesTheLastCellAndStopsAtBothEnds) {
    struct Case {
        const char* keys;
        std::string mazewalkText;
        std::string demoText;
    };
    // The mazewalk build starts after a full text, the demo build on its last
    // character.
    const Case cases[] = {
        {"q Enter", "wxyz", "wxyq"},
        {"q r Enter", "wxyz", "wxyr"},
        {"Left q Enter", "wxyq", "wxqy"},
        {"Left Left Left Left Left q Enter", "qwxy", "qwxy"},
        {"Left Left Left Left Left q r s t u Enter", "qrsu", "qrsu"},
        {"Left Left Left Left Left Backspace Enter", "wxyz", "wxyz"},
        {"Left Left Left Left Left Right Right Right Right Right Right q Enter", "wxyq", "wxyq"},
        {"Left Left Backspace Enter", "wyz", std::string("xyz") + EMPTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessConsole console;
        InputBox box("abcd", "wxyz", 0, 0);
        box.show();
        EXPECT_EQ(editWith(box, console, c.keys), DEMO_BUILD ? c.demoText : c.mazewalkText);
    }
}

// The mazewalk build goes on after the text; the demo build starts every edit
// on the initial text's last character, wherever the last edit ended.
TEST(InputBox, ANewEditStartsAfterTheTextOrWhereTheFirstEditStarted) {
    HeadlessConsole console;
    InputBox box("abcdef", "12", 0, 0);
    box.show();
    EXPECT_EQ(editWith(box, console, "x Enter"), DEMO_BUILD ? padded("1x2", 3) : "12x");
    EXPECT_EQ(editWith(box, console, "y Enter"), DEMO_BUILD ? padded("1yx2", 2) : "12xy");
}

// The field of this box lies on row 14, columns 14 to 34 (cells 0 to 20), in
// both builds; editing starts on cell 0 in the demo build, after the "8" in
// the mazewalk build. A typed 7 shows where the cursor went.
TEST(InputBox, AClickOnTheFieldMovesTheCursorThereAsLeftAndRightWould) {
    using namespace testing;
    const int start = DEMO_BUILD ? 0 : 1;
    const auto program = [] {
        fillWithPattern();
        InputBox box("Enter number of cols:", "8", 12, 10);
        box.show();
        box.edit();
    };
    const Script seven = typed("7");
    expectMouseAsKeys(
        {
            {"on a cell to the right", then(click(19, 14), seven),
             then(pressed(times(5 - start, "Right")), seven)},
            {"on the first cell", then(click(14, 14), seven),
             then(pressed(times(start, "Left")), seven)},
            {"on the last cell", then(click(34, 14), seven),
             then(pressed(times(20 - start, "Right")), seven)},
            {"left of the field", then(click(13, 14), seven), seven},
            {"right of the field", then(click(35, 14), seven), seven},
            {"above the field", then(click(19, 13), seven), seven},
            {"right click on the field", then(rightClick(19, 14), seven), seven},
            {"the wheel", then(wheelDown(), seven), seven},
        },
        program);
}

// With a full initial text the mazewalk build's cursor starts past the last
// cell; Left reaches every cell from there, and so does a click. The demo
// build starts on the initial text's last character.
TEST(InputBox, AClickReachesEveryCellOfAFullField) {
    using namespace testing;
    const auto program = [] {
        fillWithPattern();
        InputBox box("Name:", DEMO_BUILD ? "abc" : "abcde", 12, 10);
        box.show();
        box.edit();
    };
    const int cells = 5;
    const int start = DEMO_BUILD ? 2 : 5;  // on the "c", or past the last cell
    std::vector<MouseCase> cases;
    for (int cell = 0; cell < cells; ++cell) {
        const Script moves =
            pressed(cell < start ? times(start - cell, "Left") : times(cell - start, "Right"));
        cases.push_back({"a cell of the field", then(click(14 + cell, 14), typed("x")),
                         then(moves, typed("x"))});
    }
    expectMouseAsKeys(cases, program);
}

#if !defined(TUI_DEMO_BUILD)

TEST(InputBox, MazewalkBuildEditsHandOverExactlyTheText) {
    struct Case {
        const char* keys;
        std::string text;
    };
    const Case cases[] = {
        {"Enter", "1.lab"},
        {"Backspace Enter", "1.la"},
        {"Left Left Left Left 2 Enter", "12.lab"},
        {"Right Right x Enter", padded("1.lab", 2) + "x"},
        {"Right Right Backspace Enter", "1.lab"},
        {"Right Right Left Left Left x Enter", "1.laxb"},
        {"Backspace Backspace Backspace Backspace Backspace Enter", ""},
        {"Backspace Backspace Backspace Backspace Backspace Backspace Enter", ""},
        {"Esc Tab Ctrl+A Ctrl+Z \xFF Enter", "1.lab"},
        {"Up Down Home Del F1 Enter", "1.lab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessConsole console;
        InputBox box("Save maze as file:", "1.lab", 5, 5);
        box.show();
        EXPECT_EQ(editWith(box, console, c.keys), c.text);
    }
}

TEST(InputBox, MazewalkBuildEnterHidesTheCursor) {
    HeadlessConsole console;
    InputBox box("Speed:", "5", 5, 5);
    box.show();
    editWith(box, console, "Enter");
    EXPECT_EQ(Screen::cursor(), (CursorPosition{0, 25}));
}

TEST(InputBox, MazewalkBuildCutsOverlongPromptsAndTextsToItsArrays) {
    HeadlessConsole console;
    testing::fillWithPattern();
    const std::string prompt(75, 'p');
    const std::string initial(100, 'i');
    InputBox box(prompt.c_str(), initial.c_str(), 0, 0);
    box.show();
    EXPECT_EQ(box.fieldCells(), InputBox::MAX_PROMPT_LENGTH);
    EXPECT_EQ(Screen::rowText(2, 2, 71), std::string(69, 'p') + '\xFA');
    EXPECT_EQ(Screen::cell(72, 6), 0x03BC);
    EXPECT_EQ(editWith(box, console, "a b Left c Enter"), std::string(68, 'i') + "c");
}

#else

TEST(InputBox, DemoBuildEditsHandOverTheWholeField) {
    struct Case {
        const char* keys;
        std::string field;
    };
    const Case cases[] = {
        {"Enter", padded("0", 25)},
        {"7 Enter", padded("70", 24)},
        {"Right Backspace 7 Enter", padded("7", 25)},
        // Octal escapes, which end after three digits, ahead of the "0".
        {"Esc Enter", padded("\0330", 24)},
        {"Tab Ctrl+A \xFF Enter", padded("\t\001\3770", 22)},
        {"Right Right Right x Enter", padded("0", 2) + padded("x", 22)},
        {"Backspace Left Up Del Enter", padded("0", 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessConsole console;
        InputBox box(NUMBER_PROMPT, "0");
        box.show();
        EXPECT_EQ(editWith(box, console, c.keys), c.field);
        EXPECT_EQ(Screen::rowText(4, 2, 27), c.field) << "the field as last drawn";
    }
}

// A box cut at the right edge or the bottom, or refused and left as the
// full-screen default window, keeps its field where its interior puts it: a
// click on each of its cells lands where that many Rights would (editing
// starts on cell 0), and one just past the last cell does nothing.
TEST(InputBox, DemoBuildAClickFindsTheFieldOfACutOrRefusedBox) {
    using namespace testing;
    struct Box {
        const char* what;
        std::uint8_t left, top, shadow;
        int fieldLeft, fieldRow, cells;
    };
    const Box boxes[] = {
        {"cut at the right edge", 60, DEFAULT, 0, 62, 4, 15},
        {"cut at the bottom", DEFAULT, 18, DEFAULT, 2, 22, 26},
        {"refused", DEFAULT, 23, DEFAULT, 2, 4, 26},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        const auto program = [&b] {
            fillWithPattern();
            InputBox box(NUMBER_PROMPT, "0", b.left, b.top, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
                         DEFAULT, DEFAULT, b.shadow);
            box.show();
            box.edit();
        };
        const Script x = typed("x");
        std::vector<MouseCase> cases;
        for (int cell = 1; cell < b.cells; ++cell) {
            cases.push_back({"a cell of the field", then(click(b.fieldLeft + cell, b.fieldRow), x),
                             then(pressed(times(cell, "Right")), x)});
        }
        cases.push_back({"past the field", then(click(b.fieldLeft + b.cells, b.fieldRow), x), x});
        expectMouseAsKeys(cases, program);
    }
}

TEST(InputBox, DemoBuildEnterLeavesTheCursorOnTheEditedCell) {
    HeadlessConsole console;
    InputBox box(NUMBER_PROMPT, "0");
    box.show();
    editWith(box, console, "Right Right Enter");
    EXPECT_EQ(Screen::cursor(), (CursorPosition{4, 4}));
}

TEST(InputBox, DemoBuildLimitsWidthAndHeightToTheScreen) {
    struct Case {
        std::uint8_t left, top, shadow, width, height;
        Rect box;
        int fieldCells;
        bool refused;  // the box keeps the full-screen default window
    };
    const Case cases[] = {
        {DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, {0, 0, 29, 6}, 26, false},
        {DEFAULT, DEFAULT, DEFAULT, 40, DEFAULT, {0, 0, 41, 6}, 38, false},
        {DEFAULT, DEFAULT, DEFAULT, 10, DEFAULT, {0, 0, 29, 6}, 26, false},
        // Cut to end by column 78; the prompt still runs on into row 3.
        {60, DEFAULT, 0, DEFAULT, DEFAULT, {60, 0, 78, 6}, 15, false},
        {DEFAULT, DEFAULT, DEFAULT, DEFAULT, 10, {0, 0, 29, 11}, 26, false},
        // Cut to end by row 23: the field lies on the last interior row.
        {DEFAULT, 18, DEFAULT, DEFAULT, DEFAULT, {0, 18, 29, 23}, 26, false},
        {DEFAULT, 23, DEFAULT, DEFAULT, DEFAULT, {0, 0, 79, 24}, 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "left " << int{c.left} << " top " << int{c.top} << " width " << int{c.width}
                     << " height " << int{c.height});
        HeadlessConsole console;
        testing::fillWithPattern();
        const ScreenArray before = screenCells();
        InputBox box(NUMBER_PROMPT, "0", c.left, c.top, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
                     DEFAULT, c.shadow, DEFAULT, DEFAULT, c.width, c.height);
        box.show();

        const std::uint8_t colours = c.refused ? 0x42 : 0x74;
        testing::DialogPicture expected(before);
        expected.window(c.box, 0x03, c.refused ? 176 : 250, colours);
        if (c.shadow != 0 && !c.refused) expected.shadow(c.box);
        expected.text(c.box.left + 2, c.box.top + 2, NUMBER_PROMPT, colours)
            .text(c.box.left + 2, c.box.top + 4, padded("0", c.fieldCells - 1), 0x83);
        EXPECT_TRUE(testing::sameScreen(screenCells(), expected.cells()));
        EXPECT_EQ(box.fieldCells(), c.fieldCells);
        EXPECT_EQ(std::string(box.text()), padded("0", c.fieldCells - 1));
    }
}

// Near the right edge the room left decides the width, down to a field
// without cells; the box still ends by column 78.
TEST(InputBox, DemoBuildNearTheRightEdgeEndsByColumn78) {
    struct Case {
        std::uint8_t left;
        Rect box;
        int fieldCells;
        const char* field;  // after typing "a" and Enter
    };
    const Case cases[] = {
        {74, {74, 0, 78, 6}, 1, "a"},
        {75, {75, 0, 78, 6}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "left " << int{c.left});
        HeadlessConsole console;
        InputBox box(NUMBER_PROMPT, "", c.left, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
                     DEFAULT, DEFAULT, 0);
        box.show();
        EXPECT_EQ(box.rect(), c.box);
        EXPECT_EQ(box.fieldCells(), c.fieldCells);
        EXPECT_EQ(editWith(box, console, "a Enter"), c.field);
    }
}

TEST(InputBox, DemoBuildCutsInitialTextsToTheFieldAndKeepsOneCell) {
    struct Case {
        const char* prompt;
        const char* initial;
        const char* keys;
        std::string field;
    };
    const Case cases[] = {
        {"ab", "12345", "Enter", "12"},
        {"ab", "12345", "q Enter", "1q"},
        {"", "xyz", "Enter", "x"},
        {"", "xyz", "q Left Right r Enter", "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.prompt << " / " << c.keys);
        HeadlessConsole console;
        InputBox box(c.prompt, c.initial);
        box.show();
        EXPECT_EQ(editWith(box, console, c.keys), c.field);
    }
}

#endif

}  // namespace
}  // namespace tui
