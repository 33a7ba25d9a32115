/*
 * Tests drawing through a canvas, a view of a surface whose points count from its own origin and
 * whose clip decides which surface cells a call can reach. The tests start from a surface of dots,
 * draw through a canvas or a sub-canvas cut from it, and read the surface back as cells or as row
 * text. A dot that is still there was not written, so a stray write shows as well as a lost one. A
 * wide character takes two columns of the surface but is one character in the row text.
 */
#include <gtest/gtest.h>

#include <string>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>

#include "surface_text.h"

namespace tui::screen {
namespace {

using tui::testing::surfaceRowText;
using tui::testing::surfaceText;
using tui::testing::wideCharactersWhole;

// Differs from PAPER in both colours, so the style of a cell tells whether a call reached it.
const Style INK{.foreground = Colour::Yellow, .background = Colour::Blue};
const Style PAPER{.foreground = Colour::LightGray, .background = Colour::Black};
const Cell DOT{".", 1, PAPER};

// A surface of dots, so that anything written shows.
Surface dotted(Size size) {
    Surface surface(size);
    surface.fill(surface.bounds(), DOT);
    return surface;
}

TEST(CanvasTest, DrawsNothingOutsideItsClip) {
    Surface surface = dotted({20, 6});
    // Surface columns 5 to 10 and rows 1 to 3. Each call below reaches past at least one of these
    // edges.
    const Rect clip{5, 1, 6, 3};
    Canvas canvas(surface, clip);
    canvas.text({-3, 0}, "abcdefghijklmnop", INK);
    canvas.text({2, -1}, "above", INK);
    canvas.textInWidth({0, 2}, "\u674e\u96f7\u738b\u674e\u96f7\u738b", INK, 40);
    // Eleven rows from row -10 end at canvas row 0, so of the clip only surface row 1 is
    // overwritten.
    canvas.fill({-10, -10, 100, 1 + 10}, Cell{"#", 1, INK});
    canvas.frame({-1, -1, 30, 30}, INK, FrameStyle::Double);
    canvas.recolour({-5, -5, 50, 50}, INK);
    canvas.title({-4, 1, 40, 1}, "A title longer than anything", INK);
    canvas.set({6, 0}, Cell{"x", 1, INK});
    canvas.set({-1, 0}, Cell{"x", 1, INK});
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 20; ++column) {
            if (clip.contains({column, row})) continue;
            EXPECT_EQ(surface.at({column, row}), DOT) << "column " << column << ", row " << row;
        }
    }
    // Something must also have been drawn inside, or a canvas that ignored its calls would pass
    // the loop above.
    EXPECT_EQ(surface.at({5, 1}).style(), INK);
    EXPECT_TRUE(wideCharactersWhole(surface));
}

TEST(CanvasTest, PointsCountFromTheOrigin) {
    Surface surface = dotted({12, 4});
    Canvas canvas(surface, {3, 1, 5, 2});
    EXPECT_EQ(canvas.size(), (Size{5, 2}));
    // With the origin at surface (3, 1), canvas (1, 1) is surface (4, 2).
    EXPECT_EQ(canvas.text({1, 1}, "ab", INK), 2);
    EXPECT_EQ(surfaceRowText(surface, 2), "....ab......");
    EXPECT_EQ(canvas.at({1, 1}).text(), "a");
    // Column 5 is one past the right edge: reading there gives a blank, though the surface holds a
    // dot.
    EXPECT_EQ(canvas.at({5, 0}).text(), " ");
}

TEST(CanvasTest, WideCharacterStraddlingTheRightEdgeIsNotDrawn) {
    Surface surface = dotted({10, 1});
    Canvas canvas(surface, {0, 0, 5, 1});
    // a b 李 fill columns 0 to 3; the second 李 would take columns 4 and 5.
    EXPECT_EQ(canvas.text({0, 0}, "ab\u674e\u674e", INK), 6);
    // The 6 returned above counts the columns of the whole text, those of the undrawn character
    // included.
    EXPECT_EQ(surfaceRowText(surface, 0), "ab\u674e......");
    EXPECT_EQ(surface.at({4, 0}), DOT);
    EXPECT_TRUE(surface.at({2, 0}).isWide());
    EXPECT_TRUE(surface.at({3, 0}).isContinuation());
}

TEST(CanvasTest, WideCharacterStraddlingTheLeftEdgeIsNotDrawn) {
    Surface surface = dotted({10, 1});
    const Canvas parent(surface, {2, 0, 6, 1});
    // Its origin lies a column left of the parent's clip.
    Canvas canvas = parent.sub({-1, 0, 4, 1});
    // The size stays as asked for, surface columns 1 to 4, while the clip keeps only columns 2 to
    // 4. The first character falls on columns 1 and 2 and is left out whole; the second falls on 3
    // and 4 and is drawn.
    EXPECT_EQ(canvas.size(), (Size{4, 1}));
    EXPECT_EQ(canvas.clip(), (Rect{2, 0, 3, 1}));
    canvas.text({0, 0}, "\u674e\u96f7", INK);
    EXPECT_EQ(surfaceRowText(surface, 0),
              "..."
              "\u96f7"
              ".....");
    EXPECT_EQ(surface.at({2, 0}), DOT);
}

TEST(CanvasTest, WideCellSetOnTheEdgeIsRefused) {
    Surface surface = dotted({6, 1});
    Canvas canvas(surface, {0, 0, 3, 1});
    // Column 2 is the last one inside, so the other half would land on column 3.
    canvas.set({2, 0}, Cell{"\u674e", 2, INK});
    canvas.set({0, 0}, Cell{"\u674e", 2, INK});
    EXPECT_EQ(surfaceRowText(surface, 0),
              "\u674e"
              "....");
}

TEST(CanvasTest, SubCanvasWithItsOriginOutsideTheClip) {
    Surface surface = dotted({12, 6});
    const Canvas parent(surface, {2, 2, 6, 3});
    Canvas child = parent.sub({-2, -1, 5, 4});
    // The child spans surface columns 0 to 4 and rows 1 to 4, the parent columns 2 to 7 and rows 2
    // to 4; the clip is what they share.
    EXPECT_EQ(child.size(), (Size{5, 4}));
    EXPECT_EQ(child.clip(), (Rect{2, 2, 3, 3}));
    // (2, 1) of the child is (0, 0) of the parent: surface (2, 2).
    child.text({2, 1}, "xyz", INK);
    // Only z of this one is inside: x and y land left of the parent.
    child.text({0, 2}, "xyz", INK);
    EXPECT_EQ(surfaceRowText(surface, 2), "..xyz.......");
    EXPECT_EQ(surfaceRowText(surface, 3), "..z.........");
    EXPECT_EQ(child.at({0, 2}).text(), " ");
    EXPECT_EQ(child.at({2, 2}).text(), "z");
}

TEST(CanvasTest, SubCanvasFarOffDrawsNothing) {
    Surface surface = dotted({8, 2});
    const Canvas canvas(surface);
    // Adding the width to this left edge would overflow an int, so the clip must come out empty
    // without the sum wrapping round.
    Canvas far = canvas.sub({INT_MAX - 2, INT_MIN + 1, 10, 10});
    EXPECT_TRUE(far.clip().empty());
    far.text({1, 1}, "abc", INK);
    far.frame(far.bounds(), INK, FrameStyle::Single);
    // Starting at column -5, the frame has its corners, sides and bottom off the surface; only its
    // top edge crosses row 0.
    Canvas huge = canvas.sub({-5, 0, INT_MAX, INT_MAX});
    huge.frame(huge.bounds(), INK, FrameStyle::Single);
    EXPECT_EQ(
        surfaceText(surface),
        (std::vector<std::string>{"\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500", "........"}));
}

TEST(CanvasTest, TextIsCleanedBeforeItIsDrawn) {
    Surface surface = dotted({8, 1});
    Canvas canvas(surface);
    // The escape byte and the stray 0xff become one U+FFFD each, so the columns are those two, a,
    // [ and J.
    EXPECT_EQ(canvas.text({0, 0}, "a\x1b[J\xff", INK), 5);
    EXPECT_EQ(surfaceRowText(surface, 0), "a\uFFFD[J\uFFFD...");
}

TEST(CanvasTest, WhatATerminalDrawsInNoColumnShowsAStandIn) {
    Surface surface = dotted({8, 1});
    Canvas canvas(surface);
    // A mark with no base, and a zero-width space between two letters.
    EXPECT_EQ(canvas.text({0, 0}, "\u0301a\u200bb", INK), 4);
    // The mark is set on a dotted circle and the zero-width space becomes a plain space, which
    // gives each of the four clusters one column.
    EXPECT_EQ(surfaceRowText(surface, 0), "\u25cc\u0301a b....");
}

TEST(CanvasTest, TextInWidthCutsOrPads) {
    Surface surface = dotted({12, 3});
    Canvas canvas(surface);
    canvas.textInWidth({0, 0}, "S\u00f8ren Dubois", INK, 6);
    canvas.textInWidth({0, 1}, "ab", INK, 5);
    // The text needs 6 columns. The ellipsis takes one of the 5, and two wide characters fill the
    // other four.
    canvas.textInWidth({0, 2}, "\u674e\u96f7\u738b", INK, 5);
    EXPECT_EQ(surfaceRowText(surface, 0), "S\u00f8ren\u2026......");
    EXPECT_EQ(surfaceRowText(surface, 1), "ab   .......");
    EXPECT_EQ(surfaceRowText(surface, 2), "\u674e\u96f7\u2026.......");
    // The padding takes the style too, not only the letters.
    EXPECT_EQ(surface.at({4, 1}).style(), INK);
}

TEST(CanvasTest, RecolourKeepsTheCharacters) {
    Surface surface = dotted({6, 1});
    Canvas canvas(surface);
    canvas.text({0, 0}, "a\u674e", PAPER);
    // Columns 0 to 2 hold the letter and both halves of the wide character.
    canvas.recolour({0, 0, 3, 1}, INK);
    EXPECT_EQ(surfaceRowText(surface, 0), "a\u674e...");
    EXPECT_EQ(surface.at({1, 0}).style(), INK);
    EXPECT_TRUE(surface.at({1, 0}).isWide());
    EXPECT_EQ(surface.at({3, 0}).style(), PAPER);
}

TEST(CanvasTest, FrameAndTitle) {
    Surface surface = dotted({12, 3});
    Canvas canvas(surface);
    canvas.frame(canvas.bounds(), INK, FrameStyle::Double);
    // Between the corners lie 10 columns. The title with a blank on either side takes 6, which
    // leaves 2 columns of line on each side.
    canvas.title(canvas.bounds(), "Name", INK);
    // A fill given a style and no cell writes blanks, so the dots inside the frame go.
    canvas.fill({1, 1, 10, 1}, PAPER);
    EXPECT_EQ(surfaceText(surface),
              (std::vector<std::string>{"\u2554\u2550\u2550 Name \u2550\u2550\u2557",
                                        "\u2551          \u2551",
                                        "\u255a\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"
                                        "\u2550\u2550\u255d"}));
}

TEST(CanvasTest, TitleTooLongIsCut) {
    Surface surface = dotted({10, 1});
    Canvas canvas(surface);
    canvas.frame({0, 0, 10, 3}, INK, FrameStyle::Single);
    // The corners leave 8 columns and the blanks beside the title 6, enough for five letters and
    // the ellipsis.
    canvas.title({0, 0, 10, 3}, "Addresses", INK);
    EXPECT_EQ(surfaceRowText(surface, 0), "\u250c Addre\u2026 \u2510");
}

}  // namespace
}  // namespace tui::screen
