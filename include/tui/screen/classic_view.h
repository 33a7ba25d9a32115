// The classic console's cells as cells of the screen model. The 80 x 25
// code page 437 cell array of <tui/console.h> is shown as the top-left
// 80 x 25 cells of a surface: each code becomes the glyph the one table of
// <tui/cp437.h> gives it, each attribute its two of the sixteen colours.
//
// The translation is exact both ways: every classic cell comes back from its
// cell as the same 16 bits. Code 0, which a PC shows as an empty cell, is the
// one code whose cell does not hold its glyph: it holds the byte 0, so that it
// stays apart from the space; whoever shows it draws its glyph, the space.
#pragma once

#include <cstdint>
#include <optional>

#include <tui/console.h>
#include <tui/screen/cell.h>
#include <tui/screen/surface.h>

namespace tui::screen {

// The colours of an attribute byte: background x 16 + foreground, both in
// the PC's order.
Style classicStyle(std::uint8_t attribute);
Cell classicCell(ScreenCell cell);
// The classic cell a cell stands for; none for a cell no classic cell makes
// (another character, a wide one, other colours or any attribute).
std::optional<ScreenCell> classicCellOf(const Cell& cell);

// The classic cells written into the surface's top-left corner, as far as it
// reaches.
void showClassicCells(const ScreenArray& cells, Surface& surface);

}  // namespace tui::screen
