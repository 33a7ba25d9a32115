// Learning how the terminal draws the glyphs of East Asian ambiguous width.
//
// Most terminals draw box drawing, shades and blocks one column wide; those in
// a CJK setting draw them two. Asked once, the terminal tells: one such glyph
// is written where the first update draws anyway, then the cursor position is
// requested (CSI 6 n, answered CSI row ; column R), and the column the cursor
// advanced by is the width. A terminal that does not answer keeps the safe
// assumption.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "terminal/key_decoder.h"
#include "terminal/screen_renderer.h"

namespace tui::terminal {

// How long the answer is waited for before the width stays unknown.
inline constexpr std::chrono::milliseconds WIDTH_PROBE_WAIT{100};
// The last column a probe may go to: a glyph drawn two wide there still ends
// inside an 80-column window, so the cursor can show both widths apart.
inline constexpr int LAST_PROBE_COLUMN = SCREEN_COLUMNS - 3;

// The bytes that write one ambiguous glyph at the cell and ask where the
// cursor went.
std::string widthProbe(int row, int column);

// The width the report shows for a probe at the cell; Unknown for a report
// that fits neither width.
AmbiguousWidth widthFromReport(int row, int column, CursorReport report);

}  // namespace tui::terminal
