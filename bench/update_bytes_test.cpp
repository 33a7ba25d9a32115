// The lower bound that the byte figures are measured against, on updates
// small enough to count by hand, and against the renderer on a real run.
#include "update_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "menudemo.h"

namespace bench {
namespace {

using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

constexpr tui::ScreenCell BLANK = 0x0720;

struct CellWrite {
    int column;
    int row;
    tui::ScreenCell cell;
};

struct BoundCase {
    const char* name;
    ColourMode mode;
    std::vector<CellWrite> writes;
    std::size_t bytes;
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstUpdateBound : public ::testing::TestWithParam<BoundCase> {};

std::size_t boundOfFirstUpdate(const BoundCase& c) {
    tui::ScreenArray cells;
    cells.fill(BLANK);
    for (const CellWrite& write : c.writes)
        cells[write.row * tui::SCREEN_COLUMNS + write.column] = write.cell;
    UpdateLowerBound bound(c.mode);
    return bound.next(tui::ScreenView{cells, std::nullopt, false, 0x07});
}

TEST_P(FirstUpdateBound, CountsGlyphsMovesAndColours) {
    EXPECT_EQ(boundOfFirstUpdate(GetParam()), GetParam().bytes);
}

// ESC[13;41H is 8 bytes, ESC[93;44m (yellow on blue) 8, and the
// 24-bit ESC[38;2;255;255;85;48;2;0;0;170m 31.
INSTANTIATE_TEST_SUITE_P(
    Updates, FirstUpdateBound,
    ::testing::Values(
        BoundCase{"NothingChanged", ColourMode::Ansi16, {{3, 3, BLANK}}, 0},
        BoundCase{"OneCell", ColourMode::Ansi16, {{40, 12, 0x1E41}}, 8 + 8 + 1},
        BoundCase{"OneCellIn24Bit", ColourMode::TrueColour, {{40, 12, 0x1E41}}, 8 + 31 + 1},
        BoundCase{
            "OneRunOfTwo", ColourMode::Ansi16, {{40, 12, 0x1E41}, {41, 12, 0x1E42}}, 8 + 8 + 2},
        // After the first cell the cursor is at column 42: ESC[4C reaches 46.
        BoundCase{"TwoRunsInARow",
                  ColourMode::Ansi16,
                  {{40, 12, 0x1E41}, {45, 12, 0x1E42}},
                  8 + 8 + 1 + 4 + 1},
        // ESC[H, ESC[37;40m and the three bytes of U+2584.
        BoundCase{"ThreeByteGlyphInTheCorner", ColourMode::Ansi16, {{0, 0, 0x07DC}}, 3 + 8 + 3},
        // Only the foreground changes between the two cells: ESC[97m.
        BoundCase{"HalfAColourChange",
                  ColourMode::Ansi16,
                  {{40, 12, 0x1E41}, {41, 12, 0x1F42}},
                  8 + 8 + 1 + 5 + 1},
        // Three ─ are the glyph (3 bytes) and ESC[2b; two are cheaper as glyphs.
        BoundCase{"RepeatedGlyph",
                  ColourMode::Ansi16,
                  {{40, 12, 0x1EC4}, {41, 12, 0x1EC4}, {42, 12, 0x1EC4}},
                  8 + 8 + 3 + 4},
        BoundCase{"TwoGlyphsAlike",
                  ColourMode::Ansi16,
                  {{40, 12, 0x1EC4}, {41, 12, 0x1EC4}},
                  8 + 8 + 3 + 3},
        // Blue blanks from column 77 to the end of the row: ESC[K after ESC[44m.
        BoundCase{"BlanksToTheLineEnd",
                  ColourMode::Ansi16,
                  {{77, 12, 0x1720}, {78, 12, 0x1720}, {79, 12, 0x1720}},
                  8 + 8 + 3}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST(UpdateLowerBoundAcrossUpdates, StartsFromTheCursorAndColoursTheLastUpdateLeft) {
    tui::ScreenArray cells;
    cells.fill(BLANK);
    cells[12 * tui::SCREEN_COLUMNS + 40] = 0x1E41;
    UpdateLowerBound bound(ColourMode::Ansi16);
    bound.next(tui::ScreenView{cells, std::nullopt, false, 0x07});
    EXPECT_EQ(bound.next(tui::ScreenView{cells, std::nullopt, false, 0x07}), 0u);

    // Back one column from 41 (a backspace), the foreground to white (ESC[97m).
    cells[12 * tui::SCREEN_COLUMNS + 40] = 0x1F43;
    EXPECT_EQ(bound.next(tui::ScreenView{cells, std::nullopt, false, 0x07}), 1u + 5u + 1u);
    // From 41 to the row below, column 40: a backspace and ESC[B.
    cells[13 * tui::SCREEN_COLUMNS + 40] = 0x1F44;
    EXPECT_EQ(bound.next(tui::ScreenView{cells, std::nullopt, false, 0x07}), 1u + 3u + 1u);
}

TEST(PlacementsAfterAmbiguousGlyphs, CountOnlyColumnPlacementsRightAfterSuchAGlyph) {
    // U+2500 (box drawing) is ambiguous, U+263A (the smiley) and 'A' are not.
    EXPECT_EQ(placementsAfterAmbiguousGlyphs("\u2500\x1b[12GA\u2500\x1b[G"), 5u + 3u);
    EXPECT_EQ(placementsAfterAmbiguousGlyphs("A\x1b[12G\u263A\x1b[14G"), 0u);
    EXPECT_EQ(placementsAfterAmbiguousGlyphs("\u2500\x1b[31m\x1b[12G\u2500\x1b[3;4H"), 0u);
}

// Whatever the renderer does, it cannot beat a true lower bound.
TEST(UpdateLowerBoundOnARun, NeverExceedsWhatTheRendererSends) {
    const std::vector<RecordedFrame> frames = recordRun(menudemo::run, "Right Right Left Enter");
    ASSERT_GT(frames.size(), 4u);
    for (const ColourMode mode : {ColourMode::Ansi16, ColourMode::TrueColour}) {
        for (const AmbiguousWidth width : {AmbiguousWidth::Unknown, AmbiguousWidth::Narrow}) {
            const std::vector<UpdateCost> costs = measureUpdates(frames, mode, width);
            for (std::size_t index = 0; index < costs.size(); ++index) {
                EXPECT_LE(costs[index].bound, costs[index].sent) << "frame " << index;
            }
            EXPECT_GT(sumUpdates(costs, 0, costs.size()).bound, 0u);
        }
    }
}

}  // namespace
}  // namespace bench
