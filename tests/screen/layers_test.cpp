/*
 * Tests a stack of layers over a base surface. Each layer has an area on the screen and a surface
 * of its own; compose lays the base and then the layers, bottom to top, into a screen surface. The
 * program draws on the base and the layers and never on the composed result, so moving or removing
 * a layer uncovers what is beneath without a redraw. The tests change the stack, compose it, and
 * compare rows of text and the styles of cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/screen/canvas.h>
#include <tui/screen/layers.h>

#include "surface_text.h"

namespace tui::screen {
namespace {

using tui::testing::surfaceRowText;
using tui::testing::surfaceText;
using tui::testing::wideCharactersWhole;

const Style INK{.foreground = Colour::White, .background = Colour::Blue};

// The character must be one column wide, as the cell is given width 1.
void fillWith(Surface& surface, std::string_view character) {
    surface.fill(surface.bounds(), Cell{character, 1, INK});
}

Surface composed(const LayerStack& stack) {
    // Starts at the wrong size on purpose of the check: compose itself has to bring it to the size
    // of the stack.
    Surface screen({1, 1});
    stack.compose(screen);
    return screen;
}

class LayersTest : public ::testing::Test {
  protected:
    // The dots tell the base from the blank cells of a layer not yet drawn on.
    LayersTest() { fillWith(stack.base(), "."); }
    LayerStack stack{{10, 5}};
};

TEST_F(LayersTest, ComposesBottomToTop) {
    // Overlaps the lower layer in columns 3 and 4 of row 2, the row where raising a layer makes a
    // difference.
    const auto lower = stack.push({1, 1, 4, 2});
    const auto upper = stack.push({3, 2, 4, 2});
    fillWith(stack.surfaceOf(lower), "1");
    fillWith(stack.surfaceOf(upper), "2");
    EXPECT_EQ(surfaceText(composed(stack)),
              (std::vector<std::string>{"..........", ".1111.....", ".112222...", "...2222...",
                                        ".........."}));
    EXPECT_EQ(stack.top(), upper);
    stack.raise(lower);
    EXPECT_EQ(stack.top(), lower);
    EXPECT_EQ(surfaceRowText(composed(stack), 2), ".111122...");
}

TEST_F(LayersTest, RemovingALayerShowsTheBaseAsItIsNow) {
    const auto dialog = stack.push({2, 1, 5, 3});
    fillWith(stack.surfaceOf(dialog), "d");
    // The program goes on drawing beneath the open dialog.
    Canvas(stack.base()).text({0, 2}, "clock 9:01", INK);
    // The dialog covers columns 2 to 6, so "cl" and ":01" are left of the clock's text.
    EXPECT_EQ(surfaceRowText(composed(stack), 2), "clddddd:01");
    stack.remove(dialog);
    EXPECT_FALSE(stack.contains(dialog));
    EXPECT_EQ(stack.count(), 0U);
    EXPECT_EQ(stack.top(), std::nullopt);
    EXPECT_EQ(surfaceRowText(composed(stack), 2), "clock 9:01");
    // Removing a layer that is gone does nothing, whereas asking for its surface throws.
    stack.remove(dialog);
    EXPECT_THROW(stack.surfaceOf(dialog), std::out_of_range);
}

TEST_F(LayersTest, ALayerPushedAfterOneIsRemovedStartsBlankAtItsOwnSize) {
    const auto first = stack.push({0, 0, 6, 4});
    fillWith(stack.surfaceOf(first), "1");
    stack.remove(first);
    const auto second = stack.push({1, 1, 3, 2});
    // Neither the cells nor the size of the removed layer may carry over.
    EXPECT_EQ(stack.surfaceOf(second), Surface({3, 2}));
    // Blank cells are opaque: the new layer hides the dots beneath it.
    EXPECT_EQ(surfaceText(composed(stack)),
              (std::vector<std::string>{"..........", ".   ......", ".   ......", "..........",
                                        ".........."}));
}

TEST_F(LayersTest, ShadowDarkensTheCellsBeneathKeepingTheirCharacters) {
    // The characters differ from column to column, so one drawn in the wrong column would show.
    Canvas(stack.base()).text({0, 0}, "abcdefghij", INK);
    for (int row = 1; row < 5; ++row)
        Canvas(stack.base()).text({0, row}, "0123456789", INK);
    const Shadow shadow;
    // The shadow is the layer's area moved two columns right and one row down: columns 3 to 6,
    // rows 1 to 3. What the layer itself covers, columns 1 to 4 and rows 0 to 2, is not shadowed.
    stack.push({1, 0, 4, 3}, shadow);
    const Surface screen = composed(stack);
    // Shadowed: columns 5 and 6 from row 1 to row 3, and row 3 from column 3 to 6.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 10; ++column) {
            const bool inLayer = column >= 1 && column <= 4 && row <= 2;
            const bool shadowed = (column == 5 || column == 6)
                                      ? (row >= 1 && row <= 3)
                                      : (row == 3 && column >= 3 && column <= 4);
            const Cell& cell = screen.at({column, row});
            if (inLayer) {
                EXPECT_EQ(cell.text(), " ");
                continue;
            }
            EXPECT_EQ(cell.text(), stack.base().at({column, row}).text());
            EXPECT_EQ(cell.style(), shadowed ? shadow.style : INK)
                << "column " << column << ", row " << row;
        }
    }
}

TEST_F(LayersTest, ShadowFallsOnLowerLayersButNotOnHigherOnes) {
    const Shadow shadow{.style = {.foreground = Colour::DarkGray, .background = Colour::Black}};
    // Its shadow covers columns 2 to 4 of rows 1 and 2, so (3, 1) also belongs to the upper layer,
    // while at (2, 2) there is only the base.
    const auto lower = stack.push({0, 0, 3, 2}, shadow);
    const auto upper = stack.push({3, 1, 3, 3});
    fillWith(stack.surfaceOf(lower), "l");
    fillWith(stack.surfaceOf(upper), "u");
    const Surface screen = composed(stack);
    EXPECT_EQ(screen.at({3, 1}).style(), INK);
    EXPECT_EQ(screen.at({3, 1}).text(), "u");
    EXPECT_EQ(screen.at({2, 2}).style(), shadow.style);
    stack.raise(lower);
    // Once raised, the lower layer darkens the other one's cell but leaves its character.
    EXPECT_EQ(composed(stack).at({3, 1}).style(), shadow.style);
    EXPECT_EQ(composed(stack).at({3, 1}).text(), "u");
}

TEST_F(LayersTest, MoveKeepsTheLayersCellsAndUncoversTheOldArea) {
    const auto layer = stack.push({0, 0, 3, 1});
    Canvas(stack.surfaceOf(layer)).text({0, 0}, "abc", INK);
    // The new area is a column wider and a row higher; the added cells are blank.
    stack.move(layer, {5, 3, 4, 2});
    EXPECT_EQ(stack.areaOf(layer), (Rect{5, 3, 4, 2}));
    EXPECT_EQ(stack.surfaceOf(layer).size(), (Size{4, 2}));
    EXPECT_EQ(surfaceText(composed(stack)),
              (std::vector<std::string>{"..........", "..........", "..........", ".....abc .",
                                        ".....    ."}));
}

TEST_F(LayersTest, ResizeTakesTheBaseAndTheScreenToTheNewSize) {
    // Reaches past the 10 x 5 base: columns 10 and 11 and row 5 come into view only after the
    // resize.
    const auto layer = stack.push({8, 3, 4, 3});
    fillWith(stack.surfaceOf(layer), "d");
    stack.resize({14, 7});
    EXPECT_EQ(stack.size(), (Size{14, 7}));
    const Surface screen = composed(stack);
    EXPECT_EQ(screen.size(), (Size{14, 7}));
    // Columns 12 and 13 are new cells of the base, which are blank until the program draws on
    // them.
    EXPECT_EQ(surfaceRowText(screen, 3), "........dddd  ");
    EXPECT_EQ(surfaceRowText(screen, 6), "              ");
    // A resize leaves the layers where they are; placing them again is up to the caller.
    EXPECT_EQ(stack.areaOf(layer), (Rect{8, 3, 4, 3}));
}

TEST_F(LayersTest, WideCharactersCutByALayersEdgeBecomeBlanks) {
    Canvas(stack.base()).text({0, 1}, "\u674e\u674e\u674e\u674e\u674e", INK);
    // Covers columns 3 to 6, which cuts the base's characters on columns 2 and 3 and on 6 and 7.
    // What is left of them, columns 2 and 7, must turn blank.
    const auto layer = stack.push({3, 0, 4, 3});
    Canvas(stack.surfaceOf(layer)).text({0, 1}, "\u96f7\u96f7", INK);
    // A layer reaching off the screen's left edge, its wide character cut by it.
    const auto left = stack.push({-1, 2, 3, 1});
    Canvas(stack.surfaceOf(left)).text({0, 0}, "\u738bx", INK);
    const Surface screen = composed(stack);
    EXPECT_TRUE(wideCharactersWhole(screen));
    EXPECT_EQ(surfaceRowText(screen, 1), "\u674e \u96f7\u96f7 \u674e");
    // The character cut by the screen's edge leaves a blank in column 0, and x keeps column 1.
    EXPECT_EQ(surfaceRowText(screen, 2), " x.    ...");
}

TEST_F(LayersTest, ComposingWritesOnlyWhatChanged) {
    stack.push({2, 1, 4, 2}, Shadow{});
    Surface screen({1, 1});
    stack.compose(screen);
    const auto generation = screen.generation();
    stack.compose(screen);
    // An unchanged generation means that composing the same stack again wrote no cell.
    EXPECT_EQ(screen.generation(), generation);
    Canvas(stack.base()).text({9, 4}, "x", INK);
    stack.compose(screen);
    EXPECT_NE(screen.generation(), generation);
    // The screen brought up to date in steps must equal one composed from nothing.
    EXPECT_EQ(screen, composed(stack));
}

}  // namespace
}  // namespace tui::screen
