#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <tui/frame.h>

namespace tui {
namespace {

TEST(RectPrinting, ShowsTheFourEdgesByName) {
    EXPECT_EQ(::testing::PrintToString(Rect(4, 2, 20, 9)),
              "Rect{left 4, top 2, right 20, bottom 9}");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Rect(0, 0, 79, 24), Rect(1, 0, 79, 24)),
                            "Which is: Rect{left 1, top 0, right 79, bottom 24}");
}

}  // namespace
}  // namespace tui
