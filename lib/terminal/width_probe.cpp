#include "terminal/width_probe.h"

#include "terminal/escapes.h"

namespace tui::terminal {
namespace {

// U+2592 MEDIUM SHADE (the light shade beside it is not ambiguous).
constexpr std::string_view AMBIGUOUS_GLYPH = "\xe2\x96\x92";

}  // namespace

std::string widthProbe(int row, int column) {
    return escapes::cursorTo(row, column).append(AMBIGUOUS_GLYPH).append(escapes::REQUEST_POSITION);
}

AmbiguousWidth widthFromReport(int row, int column, CursorReport report) {
    if (report.row != row + 1) return AmbiguousWidth::Unknown;
    const int advance = report.column - (column + 1);
    if (advance == 1) return AmbiguousWidth::Narrow;
    if (advance == 2) return AmbiguousWidth::Wide;
    return AmbiguousWidth::Unknown;
}

}  // namespace tui::terminal
