// Pictures of the text screen for the documentation: the 80 x 25 cells drawn
// as an SVG image in the PC's colours and code page 437 glyphs.
//
// Block and shade characters and the box-drawing lines are drawn as shapes,
// not taken from a font, so frames join up and the desktop pattern has no
// seams whatever font the viewer has; every other glyph is text in a
// monospace font, one character per cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <tui/console.h>
#include <tui/screen/surface.h>

namespace screenshot {

// The size of one character cell in the picture, in SVG user units.
inline constexpr int CELL_WIDTH = 10;
inline constexpr int CELL_HEIGHT = 20;

// The 16 colours of the PC text screen as #RRGGBB, indexed by colour number.
extern const std::array<const char*, 16> PC_PALETTE;

// The whole screen as a self-contained SVG document, 800 x 500 units. A cell's
// attribute is background x 16 + foreground; a background of 8 or more is the
// bright colour, as the terminal shows it, never blinking.
std::string renderScreenSvg(const tui::ScreenArray& cells);

// A surface of the screen model of any size in the same way: its colours as
// the terminal shows them (the default ones light gray on black, xterm's 256
// and RGB as they are), each grapheme cluster as text centred on its one or
// two cells, right-to-left text in the order it is stored, as terminals show
// it.
std::string renderSurfaceSvg(const tui::screen::Surface& surface);

}  // namespace screenshot
