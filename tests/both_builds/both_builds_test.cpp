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

}  // namespace
