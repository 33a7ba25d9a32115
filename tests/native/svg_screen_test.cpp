/*
 * Checks the SVG pictures made from a text screen by looking for exact pieces of the returned
 * string. Two tests hand a whole ScreenArray to renderScreenSvg, and the last hands a small
 * Surface to renderSurfaceSvg. The expected coordinates follow from cells 10 units wide and 20
 * high, so column 3 of row 2 begins at 30, 40. Backgrounds are looked up by fill colour through
 * pathOf, while glyphs are matched as text elements.
 */
#include "svg_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using tui::makeCell;

// The path of one colour and kind, as the picture holds it.
std::string pathOf(const std::string& svg, const std::string& attributes) {
    // The attributes have to match to the character, since this is a plain text search. A missing
    // path gives an empty string, which then fails the caller's comparison.
    const std::string opening = "<path " + attributes + " d=\"";
    const std::size_t start = svg.find(opening);
    if (start == std::string::npos) return {};
    const std::size_t first = start + opening.size();
    return svg.substr(first, svg.find('"', first) - first);
}

struct CellCase {
    const char* name;
    std::uint8_t character;
    std::uint8_t attribute;
    const char* background;
    // The <text> element expected for the cell at column 3, row 2.
    const char* text;
};

void PrintTo(const CellCase& cell, std::ostream* out) {
    *out << cell.name;
}

class SvgCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(SvgCellTest, CellGetsItsBackgroundAndGlyph) {
    const CellCase& c = GetParam();
    tui::ScreenArray cells{};
    cells.fill(makeCell(' ', 0x07));
    // Cells are stored row by row, so this is index 2 * 80 + 3 = 163.
    cells[2 * tui::SCREEN_COLUMNS + 3] = makeCell(c.character, c.attribute);

    const std::string svg = screenshot::renderScreenSvg(cells);

    const std::string fill = std::string("fill=\"") + c.background + "\"";
    // Equality rather than a substring shows that no other cell got this background.
    EXPECT_EQ(pathOf(svg, fill), "M30 40h10v20h-10z");
    EXPECT_THAT(svg, HasSubstr(c.text));
    // The rest of the screen is black: each row one run, split around the cell.
    EXPECT_THAT(pathOf(svg, "fill=\"#000000\""), HasSubstr("M0 40h30v20h-30zM40 40h760v20h-760z"));
}

// The high half of an attribute is the background, the low half the foreground: 0x1E is yellow on
// blue. The glyph is centred at x 35 in the cell from 30 to 40, with y 15 below the cell's top.
INSTANTIATE_TEST_SUITE_P(
    Cells, SvgCellTest,
    testing::Values(CellCase{"Letter", 'A', 0x1E, "#0000AA",
                             "<g fill=\"#FFFF55\">\n<text x=\"35\" y=\"55\">A</text>"},
                    CellCase{"ControlCodeGlyph", 1, 0x1E, "#0000AA",
                             "<g fill=\"#FFFF55\">\n<text x=\"35\" y=\"55\">\u263A</text>"},
                    CellCase{"AmpersandEscaped", '&', 0x64, "#AA5500",
                             "<g fill=\"#AA0000\">\n<text x=\"35\" y=\"55\">&amp;</text>"},
                    // Bit 7 of the attribute is a bright background, never blinking.
                    CellCase{"BrightBackground", 'x', 0xE0, "#FFFF55",
                             "<g fill=\"#000000\">\n<text x=\"35\" y=\"55\">x</text>"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(SvgScreenTest, LowerHalfBlockIsDrawnAsAShapeInTheForeground) {
    tui::ScreenArray cells{};
    cells.fill(makeCell(220, 0x9C));

    const std::string svg = screenshot::renderScreenSvg(cells);

    // Equal backgrounds merge into one run of 80 * 10 = 800, but the half blocks are drawn cell by
    // cell, from y 10 with height 10.
    EXPECT_THAT(pathOf(svg, "fill=\"#5555FF\""), StartsWith("M0 0h800v20h-800zM0 20h800"));
    EXPECT_THAT(pathOf(svg, "fill=\"#FF5555\""), StartsWith("M0 10h10v10h-10zM10 10h10"));
    EXPECT_EQ(svg.find("<text"), std::string::npos);
}

// --- Surfaces of the screen model ---------------------------------------------------

TEST(SvgSurface, TakesAnySizeAnyColourAndCentresAWideCharacterOnItsTwoCells) {
    tui::screen::Surface surface({3, 2});
    // Two columns from x 0 put the centre at 10.
    surface.set({0, 0}, tui::screen::Cell("\xe6\x9d\x8e", 2,
                                          {.foreground = tui::screen::Colour::rgb(0x12, 0x34, 0x56),
                                           .background = tui::screen::Colour::palette(196)}));
    surface.set({2, 1}, tui::screen::Cell("e\xcc\x81", 1, {}));
    const std::string svg = screenshot::renderSurfaceSvg(surface);
    EXPECT_THAT(svg, StartsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" "
                                "height=\"40\""));
    EXPECT_THAT(svg,
                HasSubstr("<g fill=\"#123456\">\n<text x=\"10\" y=\"15\">\xe6\x9d\x8e</text>"));
    EXPECT_EQ(pathOf(svg, "fill=\"#FF0000\""), "M0 0h20v20h-20z") << "both cells, one run";
    EXPECT_THAT(svg, HasSubstr("<text x=\"25\" y=\"35\">e\xcc\x81</text>"))
        << "the accent stays on its letter, the default colours light gray on black";
    EXPECT_THAT(pathOf(svg, "fill=\"#000000\""), HasSubstr("M20 0h10v20h-10z"));
}

}  // namespace
