// The surface keeps wide characters whole whatever is written over them and
// whatever size it takes.
#include <gtest/gtest.h>

#include <string>

#include <tui/screen/canvas.h>
#include <tui/screen/surface.h>

#include "surface_text.h"

namespace tui::screen {
namespace {

const Style PLAIN{};

Cell wide(std::string_view cluster) {
    return Cell(cluster, 2, PLAIN);
}

TEST(Surface, AWideCellTakesItsContinuationAndAnOverwriteBreaksBothHalves) {
    Surface surface({6, 1});
    surface.set({1, 0}, wide("李"));
    EXPECT_TRUE(surface.at({1, 0}).isWide());
    EXPECT_TRUE(surface.at({2, 0}).isContinuation());
    surface.set({2, 0}, Cell("x", 1, PLAIN));
    EXPECT_EQ(surface.at({1, 0}), Cell::blank(PLAIN)) << "no half of a wide character is left";
    EXPECT_EQ(surface.at({2, 0}).text(), "x");
    surface.set({5, 0}, wide("雷"));
    EXPECT_EQ(surface.at({5, 0}), Cell::blank(PLAIN)) << "no room for its other half";
}

// What a resize keeps of a row holding 李 at columns 2 and 3.
TEST(Surface, AResizeKeepsTheWideCharactersBothSizesHold) {
    struct Case {
        int width;
        bool kept;
    };
    for (const Case& test : {Case{8, true}, Case{4, true}, Case{3, false}, Case{20, true}}) {
        Surface surface({6, 2});
        surface.set({2, 1}, wide("李"));
        surface.resize({test.width, 3});
        EXPECT_EQ(surface.at({2, 1}).isWide(), test.kept) << "width " << test.width;
        EXPECT_EQ(surface.at({3, 1}).isContinuation(), test.kept && test.width > 3)
            << "width " << test.width;
        if (!test.kept) {
            EXPECT_EQ(surface.at({2, 1}), Cell::blank(PLAIN));
        }
        EXPECT_TRUE(tui::testing::wideCharactersWhole(surface)) << "width " << test.width;
    }
}

using tui::testing::surfaceRowText;
using tui::testing::wideCharactersWhole;

const Style INK{.foreground = Colour::White, .background = Colour::Blue};

// A row of "a中b文c" (columns 0, 1-2, 3, 4-5, 6) filled with `x` over
// columns first to last: a wide character with one half inside the fill
// leaves a blank for its other half, whatever lies outside is kept.
struct FillCase {
    int first;
    int last;
    std::string row;
};

class FillOverWideCharacters : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillOverWideCharacters, KeepsThemWholeAndTouchesNothingElse) {
    const FillCase& fill = GetParam();
    Surface surface({9, 3});
    for (int row = 0; row < 3; ++row)
        Canvas(surface).text({0, row}, "a中b文c", INK);
    surface.fill({fill.first, 1, fill.last - fill.first + 1, 1}, Cell{"x", 1, INK});
    EXPECT_EQ(surfaceRowText(surface, 0), "a中b文c  ");
    EXPECT_EQ(surfaceRowText(surface, 1), fill.row);
    EXPECT_EQ(surfaceRowText(surface, 2), "a中b文c  ");
    EXPECT_TRUE(wideCharactersWhole(surface));
}

INSTANTIATE_TEST_SUITE_P(
    Surface, FillOverWideCharacters,
    ::testing::Values(FillCase{0, 8, "xxxxxxxxx"},     // everything
                      FillCase{1, 2, "axxb文c  "},     // a wide character exactly
                      FillCase{2, 4, "a xxx c  "},     // both ends inside halves
                      FillCase{2, 2, "a xb文c  "},     // one column, a right half
                      FillCase{4, 4, "a中bx c  "},     // one column, a left half
                      FillCase{3, 3, "a中x文c  "},     // between two wide characters
                      FillCase{-5, 1, "xx b文c  "},    // cut to the surface on the left
                      FillCase{5, 40, "a中b xxxx"}));  // and on the right

TEST(Surface, WideFillLeavesABlankWhereTheLastOneWouldNotFit) {
    Surface surface({6, 1});
    surface.fill({0, 0, 5, 1}, Cell{"中", 2, INK});
    EXPECT_EQ(surfaceRowText(surface, 0), "中中  ");
    EXPECT_TRUE(wideCharactersWhole(surface));
}

TEST(Surface, AContinuationFilledInIsABlank) {
    Surface surface({4, 1});
    surface.fill(surface.bounds(), Cell::continuation(INK));
    EXPECT_EQ(surfaceRowText(surface, 0), "    ");
    EXPECT_EQ(surface.at({2, 0}).style(), INK);
    EXPECT_TRUE(wideCharactersWhole(surface));
}

TEST(Surface, ResetBlanksEveryCellAtTheNewSize) {
    Surface surface({5, 2});
    surface.fill(surface.bounds(), Cell{"x", 1, INK});
    const auto before = surface.generation();
    surface.reset({3, 4});
    EXPECT_EQ(surface, Surface({3, 4}));
    EXPECT_NE(surface.generation(), before);
}

}  // namespace
}  // namespace tui::screen
