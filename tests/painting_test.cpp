/*
 * Checks the painting functions cell by cell on a headless console. Each test makes its own
 * console, paints, and reads characters and attributes back through the static Screen functions. A
 * cell is one number with the background in the top four bits, the foreground in the next four and
 * the character in the low byte, so 0x1E41 is a yellow A on blue.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/printers.h>

#include "screen_fixtures.h"

namespace tui {
namespace {

using Screen = HeadlessConsole;

// Each cell shows two pixels: the background colours the upper half, the foreground the lower. The
// pair (11,3) therefore becomes 0xB3. The pattern repeats every three columns and nine rows, so
// column 78 equals column 0 and row 24 equals row 6, as 24 = 2 * 9 + 6.
TEST(PaintDesktop, RepeatsTheNineRowPatternInLowerHalfBlocks) {
    HeadlessConsole console;
    paintDesktop();
    // Row 0 of the pattern: (11,11) (11,3) (7,3); row 6: (7,3) (11,11) (11,3).
    EXPECT_EQ(PrintableCell{Screen::cell(0, 0)}, PrintableCell{makeCell(220, 0xBB)});
    EXPECT_EQ(PrintableCell{Screen::cell(1, 0)}, PrintableCell{makeCell(220, 0xB3)});
    EXPECT_EQ(PrintableCell{Screen::cell(2, 0)}, PrintableCell{makeCell(220, 0x73)});
    EXPECT_EQ(PrintableCell{Screen::cell(78, 0)}, PrintableCell{Screen::cell(0, 0)});
    EXPECT_EQ(PrintableCell{Screen::cell(79, 0)}, PrintableCell{Screen::cell(1, 0)});
    EXPECT_EQ(PrintableCell{Screen::cell(0, 6)}, PrintableCell{makeCell(220, 0x73)});
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        EXPECT_EQ(PrintableCell{Screen::cell(column, 9)}, PrintableCell{Screen::cell(column, 0)});
        EXPECT_EQ(PrintableCell{Screen::cell(column, 24)}, PrintableCell{Screen::cell(column, 6)});
    }
    EXPECT_EQ(Screen::rowAttributes(8, 0, 2), (std::vector<std::uint8_t>{0x33, 0x33, 0xB7}));
}

TEST(PaintTiles, TilesRowsZeroTo23AndLeavesRow24BlankBlack) {
    HeadlessConsole console;
    // Leftovers from this pattern would show up on row 24 if paintTiles did not blank it.
    testing::fillWithPattern();
    paintTiles(0);
    // Tiles are four columns wide, so 20 of them fill a row and the last one covers columns 76 to
    // 79.
    EXPECT_EQ(Screen::rowText(0, 0, 7), "\xDA\xC4\xC4\xBF\xDA\xC4\xC4\xBF");
    EXPECT_EQ(Screen::rowAttributes(0, 0, 3), (std::vector<std::uint8_t>{0x83, 0x83, 0x83, 0x81}));
    EXPECT_EQ(Screen::rowText(1, 0, 3), "\xB3\xDB\xDB\xB3");
    EXPECT_EQ(Screen::rowAttributes(1, 0, 3), (std::vector<std::uint8_t>{0x83, 0x88, 0x88, 0x01}));
    EXPECT_EQ(Screen::rowText(23, 76, 79), "\xC0\xC4\xC4\xD9");
    EXPECT_EQ(Screen::rowAttributes(23, 76, 79), (std::vector<std::uint8_t>{0x81, 1, 1, 1}));
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        EXPECT_EQ(PrintableCell{Screen::cell(column, 24)}, PrintableCell{0x0720}) << column;
    }
    // Painting the tiles also moves the cursor off the screen, so it doesn't blink on them.
    EXPECT_FALSE(Screen::cursor()->onScreen());
}

TEST(PaintTiles, VariantOneDiffersOnlyInItsColours) {
    HeadlessConsole console;
    paintTiles(0);
    const ScreenArray first = screenCells();
    paintTiles(1);
    // Only the characters are compared across the whole screen; the colours of the second variant
    // are sampled below.
    for (int i = 0; i < SCREEN_CELLS; ++i) {
        ASSERT_EQ(cellCharacter(screenCells()[i]), cellCharacter(first[i])) << i;
    }
    EXPECT_EQ(Screen::rowAttributes(0, 0, 3), (std::vector<std::uint8_t>{0x86, 0x86, 0x86, 0x86}));
    EXPECT_EQ(Screen::rowAttributes(1, 0, 3), (std::vector<std::uint8_t>{0x86, 0x77, 0x77, 0x06}));
}

// Foreground 14 and background 1 give the attribute 0x1E. The bytes 0x80 and 0xFF are there
// because char may be signed: widened with its sign, such a byte would spill into the colours. The
// cell after the text must stay untouched.
TEST(WriteAt, WritesEachCharacterWithExactlyTheGivenColours) {
    HeadlessConsole console;
    writeAt("A\x80\xFF", 10, 3, 14, 1);
    EXPECT_EQ(PrintableCell{Screen::cell(10, 3)}, PrintableCell{0x1E41});
    EXPECT_EQ(PrintableCell{Screen::cell(11, 3)}, PrintableCell{0x1E80});
    EXPECT_EQ(PrintableCell{Screen::cell(12, 3)}, PrintableCell{0x1EFF});
    EXPECT_EQ(PrintableCell{Screen::cell(13, 3)}, PrintableCell{0x0720});
}

TEST(WriteAt, AnEmptyTextWritesNothing) {
    HeadlessConsole console;
    const ScreenArray before = screenCells();
    writeAt("", 10, 3, 14, 1);
    EXPECT_EQ(screenCells(), before);
}

// From column 75 five letters fit, and F, G and H go on at the start of row 5. On the last row
// there is nowhere to go on, so Z is dropped and row 0 stays blank.
TEST(WriteAt, WrapsPastColumn79AndStopsAtTheLastCell) {
    HeadlessConsole console;
    writeAt("ABCDEFGH", 75, 4, 7, 0);
    EXPECT_EQ(Screen::rowText(4, 75, 79), "ABCDE");
    EXPECT_EQ(Screen::rowText(5, 0, 2), "FGH");
    writeAt("XYZ", 78, 24, 7, 0);
    EXPECT_EQ(Screen::rowText(24, 78, 79), "XY");
    EXPECT_EQ(Screen::rowText(0, 0, 0), " ");
}

// The column and last column are kept as int for easy comparison and narrowed to a byte for the
// call.
struct LabelCase {
    const char* name;
    const char* text;
    int column;
    int lastColumn;
    std::string shown;  // row 3 from `column` to column 79
    int written;        // how many of those cells took the label's colours
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(WriteLabel, StaysOnItsRowUpToTheLastColumnAndTheScreenEdge) {
    HeadlessConsole console;
    const LabelCase& c = GetParam();
    writeLabel(c.text, static_cast<std::uint8_t>(c.column), 3,
               static_cast<std::uint8_t>(c.lastColumn), 14, 1);
    EXPECT_EQ(Screen::rowText(3, c.column), c.shown);
    // Only the cells that took a letter change colour; the rest of the row keeps 0x07, so the
    // label is not padded out to its last column.
    for (int column = c.column; column < SCREEN_COLUMNS; ++column) {
        EXPECT_EQ(Screen::attribute(column, 3), column - c.column < c.written ? 0x1E : 0x07)
            << column;
    }
    EXPECT_EQ(Screen::rowText(4), std::string(80, ' ')) << "nothing runs on into the next row";
}

// The last column is included: columns 70 to 73 hold "Sear". A last column of 200 lies past the
// screen, so column 79 ends the label after five letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteLabel,
    ::testing::Values(LabelCase{"Fits", "Brax", 70, 79, "Brax      ", 4},
                      LabelCase{"CutAfterTheLastColumn", "Searching", 70, 73, "Sear      ", 4},
                      LabelCase{"CutAtTheScreenEdge", "Another way", 75, 200, "Anoth", 5},
                      LabelCase{"Empty", "", 70, 79, "          ", 0}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(FillScreen, GivesEveryCellTheCharacterAndColourPair) {
    HeadlessConsole console;
    // Foreground 7, background 1 and character 32 (0x20) together make 0x1720.
    fillScreen(7, 1, 32);
    for (const ScreenCell cell : screenCells())
        ASSERT_EQ(cell, 0x1720);
}

}  // namespace
}  // namespace tui
