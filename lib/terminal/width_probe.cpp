/*
 * Builds the bytes that draw test characters and ask for the cursor, and reads widths out of the
 * reports. Cells are counted from 0 and reports from 1, so the cursor starts at column + 1 and the
 * difference is the distance it moved.
 */
#include "terminal/width_probe.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

#include "vt/escapes.h"

namespace tui::terminal {
namespace {

constexpr std::string_view COPYRIGHT_AND_SECTION = "\xc2\xa9\xc2\xa7";
constexpr std::string_view GRINNING_FACE = "\xf0\x9f\x98\x80";
constexpr std::string_view CJK_ONE = "\xe4\xb8\x80";

}  // namespace

std::string widthProbe(int row, int column) {
    return escapes::cursorTo(row, column)
        .append(COPYRIGHT_AND_SECTION)
        .append(escapes::REQUEST_POSITION);
}

// Goes back to the same cell before the second character, so both reports are measured from one
// start; the emoji's comes first.
std::string wideWidthsProbe(int row, int column) {
    return escapes::cursorTo(row, column)
        .append(GRINNING_FACE)
        .append(escapes::REQUEST_POSITION)
        .append(escapes::cursorTo(row, column))
        .append(CJK_ONE)
        .append(escapes::REQUEST_POSITION);
}

int wideWidthFromReport(int row, int column, CursorReport report) {
    // For column 10 a report of 13 gives 13 - 11 = 2.
    const int width = report.column - (column + 1);
    return report.row == row + 1 && (width == 1 || width == 2) ? width : 0;
}

// An 8-bit terminal draws every stand-in one column wide, and a wide one
// gets stand-ins for the glyphs it would draw wide: either way no glyph sent
// is wider than a column.
std::optional<TerminalGlyphs> glyphsFromReport(int row, int column, CursorReport report) {
    // A report from another row, after a wrap for instance, says nothing about width.
    if (report.row != row + 1) return std::nullopt;
    switch (report.column - (column + 1)) {
        case 2:
            return TerminalGlyphs{GlyphSet::Unicode, AmbiguousWidth::Narrow};
        case 3:
            return TerminalGlyphs{GlyphSet::AmbiguousNarrow, AmbiguousWidth::Narrow};
        case 4:
            return TerminalGlyphs{GlyphSet::Ascii, AmbiguousWidth::Narrow};
        default:
            return std::nullopt;
    }
}

std::optional<TerminalGlyphs> glyphsForLocale() {
    const std::string_view locale = std::setlocale(LC_CTYPE, nullptr);
    const std::string_view set = nl_langinfo(CODESET);
    // The locale's name is tested too, since "C" has a codeset other than UTF-8 and would
    // otherwise pass for an 8-bit set.
    if (locale == "C" || locale == "POSIX" || set == "UTF-8") return std::nullopt;
    return TerminalGlyphs{GlyphSet::Ascii, AmbiguousWidth::Narrow};
}

}  // namespace tui::terminal
