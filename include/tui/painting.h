// The library's own screen utilities: hiding the cursor, filling the screen,
// the two desktop backgrounds and writing a string straight into the cells.
// They all write the cell array directly, one pass and no console call per cell.
#pragma once

#include <cstdint>

#include <tui/screen/surface.h>

namespace tui {

// Moves the cursor off the visible screen (column 0, row 25).
void hideCursor();

// Every cell gets `character` with attribute background x 16 + foreground.
void fillScreen(std::uint8_t foreground, std::uint8_t background, std::uint8_t character);

// The desktop: a 9-row pattern of lower half blocks in cyan, light cyan and
// light gray, repeated down the whole screen.
void paintDesktop();
// The same pattern over a whole surface of any size, for the modern layer.
void paintDesktop(screen::Surface& surface);

// Clears the screen to black, hides the cursor and tiles rows 0 to 23 with
// small boxes; variant 0 has cyan and blue lines, variant 1 brown lines and a
// light gray centre. Row 24 stays blank black.
void paintTiles(std::uint8_t variant);

// Writes the zero-terminated text into consecutive cells from (column, row),
// each with attribute background x 16 + foreground, wrapping past column 79
// to the next row. Characters that would fall past the last cell are dropped.
// The cursor does not move.
void writeAt(const char* text, std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
             std::uint8_t background);

// Writes a label: the text from (column, row) like writeAt, but cut off after
// lastColumn and at the screen's right edge instead of running on into the
// next row, so that a label never leaves the object it belongs to.
void writeLabel(const char* text, std::uint8_t column, std::uint8_t row, std::uint8_t lastColumn,
                std::uint8_t foreground, std::uint8_t background);

}  // namespace tui
