/*
 * Converts between 16-bit classic screen cells, a code page 437 character with a colour attribute,
 * and the styled cells of a Surface. Both directions use one table of glyph cells: classicCell
 * copies from it by code, and classicCellOf searches it by text.
 */
#include <array>

#include <tui/cp437.h>
#include <tui/screen/classic_view.h>

namespace tui::screen {
namespace {

// The length is given because a view made from the pointer alone would end at the zero byte and be
// empty.
constexpr std::string_view CODE_ZERO{"\0", 1};

// The 256 glyphs as cells, made once: a classic cell is then a copy and a
// style.
std::array<Cell, 256> makeGlyphCells() {
    std::array<Cell, 256> cells{};
    for (int code = 0; code < 256; ++code) {
        const std::string_view text =
            code == 0 ? CODE_ZERO : cp437Glyph(static_cast<std::uint8_t>(code)).utf8();
        cells[code] = Cell(text, 1, Style{});
    }
    return cells;
}

const std::array<Cell, 256>& glyphCells() {
    // Built on the first call and shared afterwards; C++ makes this initialisation happen once
    // even with several threads.
    static const std::array<Cell, 256> cells = makeGlyphCells();
    return cells;
}

// The code of a cell's text: the byte 0 for code 0, otherwise the code whose
// glyph is that one character.
std::optional<std::uint8_t> codeOf(std::string_view text) {
    if (text == CODE_ZERO) return 0;
    // Should two codes share a glyph, the lower one is returned.
    for (int code = 1; code < 256; ++code) {
        if (glyphCells()[code].text() == text) return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> sixteenOf(Colour colour) {
    if (colour.kind() != Colour::Kind::Sixteen) return std::nullopt;
    return colour.index();
}

}  // namespace

Style classicStyle(std::uint8_t attribute) {
    // Attribute 0x4E gives foreground 14 and background 4.
    return Style{Colour::sixteen(attribute & 0x0F), Colour::sixteen(attribute >> 4)};
}

Cell classicCell(ScreenCell cell) {
    Cell glyph = glyphCells()[cellCharacter(cell)];
    glyph.setStyle(classicStyle(cellAttribute(cell)));
    return glyph;
}

std::optional<ScreenCell> classicCellOf(const Cell& cell) {
    // The classic cell has no room for a second column or for text attributes, so such cells have
    // no counterpart.
    if (cell.width() != 1 || cell.style().attributes != Attributes::None) return std::nullopt;
    const std::optional<std::uint8_t> foreground = sixteenOf(cell.style().foreground);
    const std::optional<std::uint8_t> background = sixteenOf(cell.style().background);
    const std::optional<std::uint8_t> code = codeOf(cell.text());
    if (!foreground || !background || !code) return std::nullopt;
    return makeCell(*code, makeAttribute(*foreground, *background));
}

void showClassicCells(const ScreenArray& cells, Surface& surface) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        // The array is stored row by row. Surface::set ignores points outside its bounds, so a
        // smaller surface shows the top left part.
        for (int column = 0; column < SCREEN_COLUMNS; ++column)
            surface.set({column, row}, classicCell(cells[row * SCREEN_COLUMNS + column]));
    }
}

}  // namespace tui::screen
