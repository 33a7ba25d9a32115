// The classic cells as cells of the screen model: every one of the 65,536
// comes back as itself, each shows its code page 437 glyph in its two of
// the sixteen colours, and the view fills a surface's top-left 80 x 25.
#include <gtest/gtest.h>

#include <tui/cp437.h>
#include <tui/screen/classic_view.h>

namespace tui::screen {
namespace {

TEST(ClassicView, EveryClassicCellComesBackBitForBit) {
    for (int value = 0; value <= 0xFFFF; ++value) {
        const auto classic = static_cast<ScreenCell>(value);
        ASSERT_EQ(classicCellOf(classicCell(classic)), classic) << std::hex << value;
    }
}

TEST(ClassicView, ACellShowsItsGlyphInItsColours) {
    const Cell cell = classicCell(makeCell(201, makeAttribute(colour::Yellow, colour::Blue)));
    EXPECT_EQ(cell.text(), "\xe2\x95\x94");
    EXPECT_EQ(cell.width(), 1);
    EXPECT_EQ(cell.style(), (Style{Colour::Yellow, Colour::Blue}));
    EXPECT_EQ(classicCell(makeCell(' ', 0x07)).text(), " ");
}

TEST(ClassicView, CellsNoClassicCellMakesHaveNone) {
    EXPECT_EQ(classicCellOf(Cell("\xc5\x82", 1, classicStyle(0x07))), std::nullopt);
    EXPECT_EQ(classicCellOf(Cell("A", 1, Style{Colour::rgb(1, 2, 3), Colour::Black})),
              std::nullopt);
    EXPECT_EQ(classicCellOf(Cell("A", 1, Style{Colour::White, Colour::Black, Attributes::Bold})),
              std::nullopt);
    EXPECT_EQ(classicCellOf(Cell("\xe6\x9d\x8e", 2, classicStyle(0x07))), std::nullopt);
}

TEST(ClassicView, FillsTheTopLeftOfALargerSurface) {
    ScreenArray cells;
    cells.fill(makeCell('x', 0x1E));
    cells[24 * SCREEN_COLUMNS + 79] = makeCell('!', 0x4F);
    Surface surface({100, 30});
    showClassicCells(cells, surface);
    EXPECT_EQ(surface.at({79, 24}), classicCell(makeCell('!', 0x4F)));
    EXPECT_EQ(surface.at({0, 0}), classicCell(makeCell('x', 0x1E)));
    EXPECT_EQ(surface.at({80, 24}), Cell{}) << "beyond the classic screen";
    EXPECT_EQ(surface.at({0, 25}), Cell{});
}

}  // namespace
}  // namespace tui::screen
