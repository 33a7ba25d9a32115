/*
 * Checks that a Shadow recolours the cells of its rectangle and that remove gives them back their
 * colours but not their characters. The tests write or paint cells, apply the shadow and read the
 * screen back. A cell value holds the attribute in its high byte and the character in its low
 * byte.
 */
#include <gtest/gtest.h>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/shadow.h>

namespace tui {
namespace {

using Screen = HeadlessConsole;

TEST(Shadow, DimsTheCellsAndRemoveBringsBackTheirColours) {
    HeadlessConsole console;
    writeAt("AB", 3, 3, 15, 1);
    Shadow shadow(3, 3, 4, 3);
    shadow.apply();
    // White on blue, 0x1F, turns into the default 0x08, while the character 0x41 stays.
    EXPECT_EQ(Screen::cell(3, 3), 0x0841);
    EXPECT_EQ(Screen::cell(4, 3), 0x0842);
    shadow.remove();
    EXPECT_EQ(Screen::cell(3, 3), 0x1F41);
    EXPECT_EQ(Screen::cell(4, 3), 0x1F42);
}

TEST(Shadow, ACharacterWrittenWhileAppliedStaysInTheOldColours) {
    HeadlessConsole console;
    writeAt("AB", 3, 3, 15, 1);
    Shadow shadow(3, 3, 4, 3, 11, 8);
    shadow.apply();
    EXPECT_EQ(Screen::attribute(3, 3), 0x8B);
    // Puts a Z in the shadow's colours over the A. Remove must restore 0x1F without bringing the A
    // back.
    writeCell(3, 3, 0x8B5A);
    shadow.remove();
    EXPECT_EQ(Screen::cell(3, 3), 0x1F5A);
}

TEST(Shadow, MovedAfterRemoveItRecoloursTheNewRowOnly) {
    HeadlessConsole console;
    paintDesktop();
    const auto row3 = Screen::rowAttributes(3);
    const auto row4 = Screen::rowAttributes(4);
    Shadow bar(5, 3, 24, 3);
    bar.apply();
    // Removed while the rectangle still names row 3, so that row gets its colours back before the
    // bar moves on.
    bar.remove();
    bar.rect().set(5, 4, 24, 4);
    bar.apply();
    EXPECT_EQ(Screen::rowAttributes(3), row3);
    EXPECT_EQ(Screen::rowAttributes(4, 5, 24), std::vector<std::uint8_t>(20, 0x08));
    // Columns 4 and 25 border the bar's 20 cells and must keep their colours.
    EXPECT_EQ(Screen::attribute(4, 4), row4[4]);
    EXPECT_EQ(Screen::attribute(25, 4), row4[25]);
}

TEST(Shadow, AllDefaultsCoverColumns2To79OfTheBottomRow) {
    HeadlessConsole console;
    Shadow shadow(DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT);
    EXPECT_EQ(shadow.rect(), (Rect{2, 24, 79, 24}));
    shadow.apply();
    EXPECT_EQ(Screen::attribute(1, 24), 0x07);
    EXPECT_EQ(Screen::rowAttributes(24, 2, 79), std::vector<std::uint8_t>(78, 0x08));
}

TEST(Shadow, CellsPastTheScreenAreSkipped) {
    HeadlessConsole console;
    // Reaches two columns and two rows beyond the screen, whose last cell is (79, 24).
    Shadow shadow(78, 23, 81, 26);
    shadow.apply();
    EXPECT_EQ(Screen::attribute(79, 24), 0x08);
    shadow.remove();
    EXPECT_EQ(Screen::attribute(79, 24), 0x07);
}

TEST(Shadow, RemoveBeforeAnyApplyWritesWhatTheBuildPromises) {
    HeadlessConsole console;
    Shadow shadow(3, 3, 4, 3);
    // No colours have been saved yet; the character must survive in any build, the attribute is
    // checked only under DEMO_BUILD.
    shadow.remove();
    EXPECT_EQ(cellCharacter(Screen::cell(3, 3)), ' ');
    if (DEMO_BUILD) {
        EXPECT_EQ(Screen::cell(3, 3), 0x0020);
    }
}

}  // namespace
}  // namespace tui
