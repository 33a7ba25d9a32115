/*
 * Checks the arithmetic of screen rectangles: which ones are refused and in what words, how one is
 * moved and cut to fit, how a size is centred, and where the edges lie. Refusals arrive as
 * RectError, while the other tests compare returned rectangles. Cells count from zero and edges
 * are inclusive, and several cases sit near INT_MAX, where a plain int sum would overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <tui/ui/geometry.h>

namespace tui::ui {
namespace {

constexpr Rect CLASSIC{0, 0, 80, 25};

// The name becomes the test's suffix, so it must be unique and hold no spaces.
struct BadRectCase {
    const char* name;
    Rect rect;
    const char* message;
};

class RequireInside : public ::testing::TestWithParam<BadRectCase> {};

TEST_P(RequireInside, ThrowsNamingTheObjectAndTheRectangle) {
    try {
        requireInside(GetParam().rect, CLASSIC, "dialog \"Sizes\"");
        FAIL() << "accepted " << describe(GetParam().rect);
    } catch (const RectError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// 70 + 11 - 1 = 80 is one past column 79, and 23 + 3 - 1 = 25 is one past row 24. With INT_MAX as
// column or width that sum does not fit an int, yet the message must still come out right.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RequireInside,
    ::testing::Values(
        BadRectCase{"PastTheRightEdge",
                    {70, 5, 11, 3},
                    "dialog \"Sizes\": the rectangle {column 70, row 5, 11 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"LeftOfTheScreen",
                    {-1, 0, 10, 3},
                    "dialog \"Sizes\": the rectangle {column -1, row 0, 10 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"BelowTheScreen",
                    {0, 23, 10, 3},
                    "dialog \"Sizes\": the rectangle {column 0, row 23, 10 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"NoWidth",
                    {5, 5, 0, 3},
                    "dialog \"Sizes\": the rectangle {column 5, row 5, 0 x 3} is empty"},
        BadRectCase{"PastIntMax",
                    {INT_MAX, 0, 10, 5},
                    "dialog \"Sizes\": the rectangle {column 2147483647, row 0, 10 x 5} leaves "
                    "the 80 x 25 screen"},
        BadRectCase{"WidthPastIntMax",
                    {5, 0, INT_MAX, 5},
                    "dialog \"Sizes\": the rectangle {column 5, row 0, 2147483647 x 5} leaves "
                    "the 80 x 25 screen"},
        BadRectCase{"NegativeHeight",
                    {5, 5, 4, -2},
                    "dialog \"Sizes\": the rectangle {column 5, row 5, 4 x -2} is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequireInside, AcceptsTheWholeAreaAndItsCorners) {
    EXPECT_NO_THROW(requireInside(CLASSIC, CLASSIC, "screen"));
    EXPECT_NO_THROW(requireInside({79, 24, 1, 1}, CLASSIC, "last cell"));
    EXPECT_NO_THROW(requireInside({0, 0, 1, 1}, CLASSIC, "first cell"));
}

TEST(RequirePlaceable, RefusesOnlyWhatCouldLieOnNoScreen) {
    EXPECT_NO_THROW(requirePlaceable({1500, 900, 100, 50}, "big"));
    // The right edge, INT_MAX - 5 + 34 - 1, has no int value, whatever the screen.
    EXPECT_THROW(requirePlaceable({INT_MAX - 5, 0, 34, 7}, "box"), RectError);
    EXPECT_THROW(requirePlaceable({0, -1, 3, 3}, "box"), RectError);
    EXPECT_THROW(requirePlaceable({0, 0, 3, 0}, "box"), RectError);
}

TEST(Geometry, FittingMovesThenCuts) {
    const Rect screen{0, 0, 80, 25};
    // Moving comes first: 80 - 20 = 60 and 25 - 10 = 15 keep the full size. Only a side longer
    // than the screen's is cut.
    EXPECT_EQ(fittedInto({70, 20, 20, 10}, screen), (Rect{60, 15, 20, 10}));
    EXPECT_EQ(fittedInto({5, 5, 100, 30}, screen), screen);
    EXPECT_EQ(fittedInto({10, 10, 5, 5}, screen), (Rect{10, 10, 5, 5}));
    // The width is cut to 80, which leaves column 0; the height of 1 fits, so the row becomes 25 -
    // 1 = 24.
    EXPECT_EQ(fittedInto({INT_MAX, INT_MAX, INT_MAX, 1}, screen), (Rect{0, 24, 80, 1}));
}

TEST(Geometry, CentresOnTheScreenWithTheOddCellsRightAndBelow) {
    EXPECT_EQ(centredIn(CLASSIC, {40, 11}), (Rect{20, 7, 40, 11}));
    // 39 spare columns halve to 19 with 20 on the right, and 13 spare rows to 6 with 7 below.
    EXPECT_EQ(centredIn(CLASSIC, {41, 12}), (Rect{19, 6, 41, 12}));
    EXPECT_EQ(centredIn(CLASSIC, {80, 25}), CLASSIC);
}

TEST(Geometry, RectangleEdgesAndContainment) {
    const Rect rect{.column = 10, .row = 5, .width = 20, .height = 3};
    // Inclusive edges: 10 + 20 - 1 = 29 and 5 + 3 - 1 = 7.
    EXPECT_EQ(rect.right(), 29);
    EXPECT_EQ(rect.bottom(), 7);
    EXPECT_TRUE(rect.contains({10, 5}));
    EXPECT_TRUE(rect.contains({29, 7}));
    EXPECT_FALSE(rect.contains({30, 7}));
    EXPECT_FALSE(rect.contains({10, 8}));
    EXPECT_EQ(rect.shrunk(1), (Rect{11, 6, 18, 1}));
    EXPECT_TRUE(rect.encloses(rect.shrunk(1)));
    EXPECT_FALSE(rect.shrunk(1).encloses(rect));
}

}  // namespace
}  // namespace tui::ui
