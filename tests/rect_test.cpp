/*
 * Checks which cells a Rect contains and how it prints, with all four edges counted as inside.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <tui/frame.h>

namespace tui {
namespace {

// The coordinates are int so that cases can lie below 0 and above 255.
struct ContainsCase {
    int column;
    int row;
    bool inside;
};

TEST(RectContains, HoldsEveryCellFromEdgeToEdgeAndNoOther) {
    const Rect rect(4, 2, 20, 9);
    // Cut to 8 bits, column 260 would become 4 and row 258 would become 2, both inside; they must
    // be compared at full width.
    const ContainsCase cases[] = {
        {4, 2, true},    {20, 2, true},   {4, 9, true},    {20, 9, true},
        {12, 5, true},   {3, 5, false},   {21, 5, false},  {12, 1, false},
        {12, 10, false}, {-1, -1, false}, {260, 5, false}, {12, 258, false},
    };
    for (const auto& [column, row, inside] : cases) {
        EXPECT_EQ(rect.contains(column, row), inside) << column << "," << row;
    }
}

TEST(RectContains, HoldsTheOneCellOfASingleCellRectangle) {
    const Rect cell(7, 7, 7, 7);
    EXPECT_TRUE(cell.contains(7, 7));
    EXPECT_FALSE(cell.contains(8, 7));
    EXPECT_FALSE(cell.contains(7, 6));
}

TEST(RectContains, FindsNothingInAnInvertedRectangle) {
    Rect inverted(10, 5, 20, 9);
    // Adjusting adds to each edge. Row 7 stays between 5 and 9, so the columns alone decide.
    inverted.adjust(11, 0, 0, 0);  // left 21 past right 20
    for (int column = 0; column < 80; ++column) {
        EXPECT_FALSE(inverted.contains(column, 7)) << column;
    }
}

TEST(RectPrinting, ShowsTheFourEdgesByName) {
    EXPECT_EQ(::testing::PrintToString(Rect(4, 2, 20, 9)),
              "Rect{left 4, top 2, right 20, bottom 9}");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Rect(0, 0, 79, 24), Rect(1, 0, 79, 24)),
                            "Which is: Rect{left 1, top 0, right 79, bottom 24}");
}

}  // namespace
}  // namespace tui
