// A window shrunk below 80 x 25 in the middle of a walk: while the size
// notice shows, the walker's pauses stand still, and once the window is large
// again the walk goes on from where it stood.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "workbench_on_pty.h"

namespace mazewalk::testing {
namespace {

// Where the walk stands, as the terminal shows it: the walker's cell and the
// number of bullets (its trail, the start and the target).
struct WalkShown {
    int column = -1;
    int row = -1;
    int bullets = 0;
    bool operator==(const WalkShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WalkShown& walk) {
    return out << "walker at column " << walk.column << ", row " << walk.row << " with "
               << walk.bullets << " bullets";
}

WalkShown walkShown(const VirtualTerminal& vt) {
    WalkShown walk;
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            const char32_t glyph = vt.cell(column, row).codePoint;
            if (glyph == U'\u263A') {
                walk.column = column;
                walk.row = row;
            }
            if (glyph == U'\u2219') ++walk.bullets;
        }
    }
    return walk;
}

// At speed 1 the walker pauses 900 ms a step: the window shrinks right after
// a step and stays small for two and a half steps.
TEST(WalkBehindTheNotice, ResumesWhereItStoodWhenTheWindowGrowsAgain) {
    Workbench workbench;
    workbench.setSpeed("1");
    workbench.type(ENTER);
    ASSERT_TRUE(workbench.waitForText(U"\u263A")) << "the walker never showed";
    const WalkShown first = workbench.inspect(walkShown);
    ASSERT_TRUE(workbench.waitFor([&](const VirtualTerminal& vt) {
        return walkShown(vt) != first;
    })) << "the walker never stepped";
    std::this_thread::sleep_for(20ms);  // the rest of the step's update
    const WalkShown beforeTheNotice = workbench.inspect(walkShown);
    workbench.resize(60, 20);
    ASSERT_TRUE(workbench.waitForText(U"This program needs a window of 80 x 25"));
    std::this_thread::sleep_for(2250ms);

    workbench.resize(80, 25);
    ASSERT_TRUE(workbench.waitForText(U"\u263A")) << "not repainted";
    std::this_thread::sleep_for(50ms);  // the rest of the repaint
    EXPECT_EQ(workbench.inspect(walkShown), beforeTheNotice);
    // And it walks on.
    EXPECT_TRUE(workbench.waitFor(
        [&](const VirtualTerminal& vt) { return walkShown(vt) != beforeTheNotice; }));
}

}  // namespace
}  // namespace mazewalk::testing
