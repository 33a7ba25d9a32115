// Learning how the terminal draws glyphs: whether it decodes UTF-8 at all,
// and how wide it draws the glyphs of East Asian ambiguous width.
//
// Most terminals decode UTF-8 and draw box drawing, shades and blocks one
// column wide; those in a CJK setting draw them two, and a terminal in an
// 8-bit character set (Latin-1, say) shows each byte of a UTF-8 character as
// a glyph of its own. Asked once, the terminal tells: © (U+00A9, never
// ambiguous) and § (U+00A7, ambiguous) are written where the first update
// draws anyway, then the cursor position is requested (CSI 6 n, answered
// CSI row ; column R). The columns the cursor advanced by tell all three
// apart: 2 for UTF-8 with narrow ambiguous glyphs, 3 with wide ones, 4 for
// two bytes each in an 8-bit set. Neither character has a byte from 0x80 to
// 0x9F, which an 8-bit terminal could take for a control.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "vt/key_decoder.h"
#include "vt/screen_renderer.h"

namespace tui::terminal {

// How long the answers are waited for before the terminal counts as silent.
inline constexpr std::chrono::milliseconds WIDTH_PROBE_WAIT{100};
// The cells the probe may cover: an 8-bit terminal shows its two characters
// as four.
inline constexpr int PROBE_COLUMNS = 4;
// The last column a probe may start at, so that even the widest answer ends
// inside an 80-column window and the cursor can show every width apart.
inline constexpr int LAST_PROBE_COLUMN = SCREEN_COLUMNS - PROBE_COLUMNS;

// The bytes that write the probe at the cell and ask where the cursor went.
std::string widthProbe(int row, int column);

// What a terminal's answer to the probe shows.
struct TerminalGlyphs {
    GlyphSet glyphs;
    AmbiguousWidth width;
    bool operator==(const TerminalGlyphs&) const = default;
};

// For a terminal known to decode UTF-8: an emoji (U+1F600) and a CJK letter
// (U+4E00) written in turn at the cell, the cursor position asked for after
// each. Never for an 8-bit terminal, which could take their bytes for
// controls.
std::string wideWidthsProbe(int row, int column);
// The columns the character took, from the report after it: 1 or 2, or 0
// for a report that fits neither.
int wideWidthFromReport(int row, int column, CursorReport report);

// The glyphs to use after a probe at the cell; none for a report that fits
// no known terminal.
std::optional<TerminalGlyphs> glyphsFromReport(int row, int column, CursorReport report);

// What a terminal that gave the probe no answer it could be told apart by is
// taken to draw. A locale in a set other than UTF-8 (ISO-8859-1, KOI8-R,
// EUC-JP) says the terminal is in that set too, as the user set both up
// together: it gets ASCII and the set's own characters (see stand_ins.h),
// never a byte it could take for a control. UTF-8, and the "C" locale, which
// names no set a terminal is in, give none: such a terminal keeps UTF-8,
// which most decode.
std::optional<TerminalGlyphs> glyphsForLocale();

}  // namespace tui::terminal
