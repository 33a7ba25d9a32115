// One program that links both builds of the library. Each side is compiled
// against one build; a class of the same name must keep each build's own
// behaviour: the mazewalk build's message box has one fixed place, the demo
// build's is sized from its message.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sides.h"

namespace {

using both_builds::BoxRun;
using both_builds::ClassicRect;
using tui::screen::Rect;

// The text row of a box from its left to its right column: frame, padding,
// the message where the build centres it, padding, frame.
std::string messageRow(int width, int messageColumn, const std::string& message) {
    std::string row(width, ' ');
    row.front() = row.back() = '\xBA';  // the double-line frame's side
    row.replace(messageColumn, message.size(), message);
    return row;
}

TEST(BothBuilds, EachSideRunsTheMessageBoxOfItsOwnBuild) {
    const std::string message = "Both builds";
    const BoxRun maze = both_builds::runMazeBuildBox(message.c_str());
    const BoxRun demo = both_builds::runDemoBuildBox(message.c_str());

    const struct {
        const char* build;
        BoxRun run;
        BoxRun expected;
    } cases[] = {
        {"mazewalk", maze, {20, 10, 60, 16, messageRow(41, 16, message)}},
        {"demo", demo, {33, 10, 66, 18, messageRow(34, 11, message)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        EXPECT_EQ(
            (std::array{c.run.left, c.run.top, c.run.right, c.run.bottom}),
            (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
        EXPECT_EQ(c.run.messageRow, c.expected.messageRow);
    }
}

// Both builds convert alike: a classic rectangle and the screen model's one
// of the same cells, each way.
TEST(BothBuilds, ClassicRectanglesAreTheScreenModelsRectangles) {
    const struct {
        ClassicRect classic;
        Rect screen;
    } sameCells[] = {
        {{0, 0, 79, 24}, {0, 0, 80, 25}},
        {{20, 10, 60, 16}, {20, 10, 41, 7}},
        {{5, 5, 5, 5}, {5, 5, 1, 1}},
        {{0, 0, 255, 255}, {0, 0, 256, 256}},
    };
    for (const auto& c : sameCells) {
        SCOPED_TRACE(c.screen.column);
        EXPECT_EQ(both_builds::mazeBuildToScreen(c.classic), c.screen);
        EXPECT_EQ(both_builds::demoBuildToScreen(c.classic), c.screen);
        EXPECT_EQ(both_builds::mazeBuildClassic(c.screen), c.classic);
        EXPECT_EQ(both_builds::demoBuildClassic(c.screen), c.classic);
    }
}

// A classic rectangle that holds no cell stays at its left and top with no
// width or no height.
TEST(BothBuilds, AnInvertedClassicRectangleIsAnEmptyOne) {
    const struct {
        ClassicRect classic;
        Rect screen;
    } cases[] = {
        {{10, 4, 9, 8}, {10, 4, 0, 5}},
        {{3, 7, 30, 2}, {3, 7, 28, 0}},
        {{255, 255, 0, 0}, {255, 255, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classic.left);
        EXPECT_EQ(both_builds::mazeBuildToScreen(c.classic), c.screen);
        EXPECT_EQ(both_builds::demoBuildToScreen(c.classic), c.screen);
    }
}

// A screen rectangle reaching past the byte range keeps the part inside it;
// one with nothing there becomes Rect{1, 1, 0, 0}.
TEST(BothBuilds, ScreenRectanglesAreCutToTheByteRange) {
    const ClassicRect none{1, 1, 0, 0};
    const struct {
        Rect screen;
        ClassicRect classic;
    } cases[] = {
        {{-3, -2, 10, 5}, {0, 0, 6, 2}},
        {{250, 100, 20, 400}, {250, 100, 255, 255}},
        {{300, 0, 5, 5}, none},
        {{-10, 0, 10, 5}, none},
        {{4, 4, 0, 3}, none},
        {{4, 4, 3, -1}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.column);
        EXPECT_EQ(both_builds::mazeBuildClassic(c.screen), c.classic);
        EXPECT_EQ(both_builds::demoBuildClassic(c.screen), c.classic);
    }
    EXPECT_TRUE(both_builds::mazeBuildToScreen(none).empty());
}

}  // namespace
