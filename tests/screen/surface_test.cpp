// The surface keeps wide characters whole whatever is written over them and
// whatever size it takes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tui::screen
