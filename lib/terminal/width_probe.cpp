#include "terminal/width_probe.h"

#include <cctype>

#include "terminal/escapes.h"

namespace tui::terminal {
namespace {

// U+2592 MEDIUM SHADE (the light shade beside it is not ambiguous).
constexpr std::string_view AMBIGUOUS_GLYPH = "\xe2\x96\x92";
// Reports never have more digits than this; longer runs are not reports.
constexpr std::size_t MAX_DIGITS = 5;

// Reads a run of 1 to MAX_DIGITS digits at position; advances past it.
std::optional<int> readNumber(const std::string& bytes, std::size_t& position) {
    const std::size_t start = position;
    int value = 0;
    while (position < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[position])) &&
           position - start < MAX_DIGITS) {
        value = value * 10 + (bytes[position++] - '0');
    }
    if (position == start) return std::nullopt;
    return value;
}

// The report that starts at position and its length.
std::optional<CursorReport> reportAt(const std::string& bytes, std::size_t start,
                                     std::size_t& length) {
    std::size_t position = start + 2;
    const std::optional<int> row = readNumber(bytes, position);
    if (!row || position >= bytes.size() || bytes[position++] != ';') return std::nullopt;
    const std::optional<int> column = readNumber(bytes, position);
    if (!column || position >= bytes.size() || bytes[position++] != 'R') return std::nullopt;
    length = position - start;
    return CursorReport{*row, *column};
}

}  // namespace

std::string widthProbe(int row, int column) {
    return escapes::cursorTo(row, column).append(AMBIGUOUS_GLYPH).append(escapes::REQUEST_POSITION);
}

std::optional<CursorReport> takeCursorReport(std::string& bytes) {
    for (std::size_t start = bytes.find("\x1b["); start != std::string::npos;
         start = bytes.find("\x1b[", start + 1)) {
        std::size_t length = 0;
        if (const std::optional<CursorReport> report = reportAt(bytes, start, length)) {
            bytes.erase(start, length);
            return report;
        }
    }
    return std::nullopt;
}

AmbiguousWidth widthFromReport(int row, int column, CursorReport report) {
    if (report.row != row + 1) return AmbiguousWidth::Unknown;
    const int advance = report.column - (column + 1);
    if (advance == 1) return AmbiguousWidth::Narrow;
    if (advance == 2) return AmbiguousWidth::Wide;
    return AmbiguousWidth::Unknown;
}

}  // namespace tui::terminal
