/*
 * Counts the bytes a terminal update takes under a simple cost model, beside what ScreenRenderer
 * writes for the same frames. One class does this for screens of attribute cells, the other for
 * surfaces of styled clusters. Both walk the rows for cells that differ from the frame before and
 * add up cursor moves, colour changes, and glyphs or a shorter repeat or erase. The shown cells,
 * cursor and colours carry over between calls of next, so frames must be passed in display order.
 * measureUpdates drives renderer and model together, and sumUpdates totals a range of its results.
 */
#include "update_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <tui/cp437.h>

#include "vt/screen_renderer.h"

namespace bench {
namespace {

using tui::terminal::ColourMode;

constexpr std::size_t CSI_LENGTH = 2;         // ESC [
constexpr std::size_t ERASE_LINE_LENGTH = 3;  // ESC [ K
constexpr std::size_t BACKSPACE_LENGTH = 1;

std::size_t digitCount(int value) {
    // Holds for values up to 999; a fourth digit would not be counted.
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// A parameter of 1 may be left out.
std::size_t parameterLength(int value) {
    return value == 1 ? 0 : digitCount(value);
}

std::size_t cupLength(int row, int column) {
    // Terminal coordinates start at 1, and the first column drops both its number and the
    // semicolon. Row 0, column 0 is ESC [ H, 3 bytes; row 11, column 39 is ESC [ 12;40 H, 2 + 2 +
    // 3 + 1 = 8.
    const std::size_t columnPart = column == 0 ? 0 : 1 + digitCount(column + 1);
    return CSI_LENGTH + parameterLength(row + 1) + columnPart + 1;
}

std::size_t relativeMoveLength(int distance) {
    return CSI_LENGTH + parameterLength(distance) + 1;
}

// The shortest way from the cursor (a negative row or column: not known) to a
// cell: an absolute move, a move along the row or the column, or a backspace
// to the cell on the left, with a relative move to another row.
std::size_t shortestMove(int fromRow, int fromColumn, int row, int column) {
    std::size_t shortest = cupLength(row, column);
    // Has to come before the distances below: with an unknown column of -1, column 0 would pass
    // for a single step to the right.
    if (fromRow < 0 || fromColumn < 0) return shortest;
    if (row == fromRow && column == fromColumn) return 0;
    if (row == fromRow) {
        // From column 79 to column 0 in row 9, the absolute move takes 5 bytes, the relative one
        // 5, and ESC [ G only 3.
        shortest = std::min({shortest, CSI_LENGTH + parameterLength(column + 1) + 1,
                             relativeMoveLength(std::abs(column - fromColumn))});
        if (column == fromColumn - 1) shortest = BACKSPACE_LENGTH;
    } else if (column == fromColumn) {
        shortest = std::min({shortest, CSI_LENGTH + parameterLength(row + 1) + 1,
                             relativeMoveLength(std::abs(row - fromRow))});
    } else if (column == fromColumn - 1) {
        // From row 6, column 11 to row 5, column 10 this is 1 + 3 = 4 bytes, against 7 for the
        // absolute move.
        shortest =
            std::min(shortest, BACKSPACE_LENGTH + relativeMoveLength(std::abs(row - fromRow)));
    }
    return shortest;
}

// REP, ESC [ n b: the glyph before, n more times.
std::size_t repeatLength(int count) {
    return CSI_LENGTH + parameterLength(count) + 1;
}

constexpr char ESC = '\x1b';

// The length of the UTF-8 character that starts with this byte.
std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The UTF-8 forms of the ambiguous-width glyphs, sorted for lookup.
std::vector<std::string_view> ambiguousGlyphs() {
    std::vector<std::string_view> glyphs;
    for (int code = 0; code < 256; ++code) {
        const tui::Cp437Glyph& glyph = tui::cp437Glyph(static_cast<std::uint8_t>(code));
        if (glyph.ambiguousWidth) glyphs.push_back(glyph.utf8());
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

bool isAmbiguousGlyph(std::string_view character) {
    // Built on the first call and kept. It holds views, not copies, so the glyph table's text must
    // outlive it.
    static const std::vector<std::string_view> glyphs = ambiguousGlyphs();
    return std::binary_search(glyphs.begin(), glyphs.end(), character);
}

// The length of the control sequence at the start: ESC [ parameters final,
// or ESC and one byte.
std::size_t controlLength(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[1] != '[') return std::min<std::size_t>(2, bytes.size());
    std::size_t length = 2;
    // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7E ends the sequence.
    while (length < bytes.size() && !(bytes[length] >= 0x40 && bytes[length] <= 0x7E))
        ++length;
    // A sequence cut off before its final byte yields what is left, which keeps the caller's
    // remove_prefix within the text.
    return std::min(length + 1, bytes.size());
}

}  // namespace

std::size_t placementsAfterAmbiguousGlyphs(std::string_view update) {
    std::size_t bytes = 0;
    bool afterAmbiguous = false;
    while (!update.empty()) {
        if (update.front() == ESC) {
            const std::size_t length = controlLength(update);
            // Only a column placement (final byte G) directly behind the glyph counts. A colour
            // change in between clears the flag, and so does another character that is not
            // ambiguous.
            if (afterAmbiguous && update[length - 1] == 'G') bytes += length;
            afterAmbiguous = false;
            update.remove_prefix(length);
        } else {
            const std::size_t length =
                std::min(utf8Length(static_cast<unsigned char>(update.front())), update.size());
            afterAmbiguous = isAmbiguousGlyph(update.substr(0, length));
            update.remove_prefix(length);
        }
    }
    return bytes;
}

UpdateLowerBound::UpdateLowerBound(ColourMode mode) : mode_(mode) {}

std::size_t UpdateLowerBound::next(const tui::ScreenView& view) {
    // The first frame is compared with a screen of blanks in its start attribute, so cells that
    // already look like that cost nothing.
    if (!shown_) shown_.emplace().fill(tui::makeCell(' ', view.startAttribute));
    std::size_t bytes = 0;
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        bool inRun = false;
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            const int index = row * tui::SCREEN_COLUMNS + column;
            const tui::ScreenCell cell = view.cells[index];
            if (cell == (*shown_)[index]) {
                inRun = false;
                continue;
            }
            // Within a run the cursor already stands on the next cell after each glyph. An
            // unchanged cell ends the run, and the next changed one pays for a move.
            if (!inRun) bytes += placeCursor(row, column);
            inRun = true;
            bytes += setColours(tui::cellAttribute(cell));
            if (blanksToLineEnd(view.cells, row, column)) {
                bytes += ERASE_LINE_LENGTH;
                // Erasing does not move the cursor, so it stays where the blanks begin.
                cursorColumn_ = column;
                break;
            }
            const int count = changedCopies(view.cells, row, column);
            const std::size_t glyph = tui::cp437Glyph(tui::cellCharacter(cell)).utf8Length;
            // Six copies of a one-byte glyph cost 6 bytes written out, but 1 + 4 = 5 with a repeat
            // of 5. For a single copy there is nothing to repeat.
            bytes += count == 1 ? glyph : std::min(count * glyph, glyph + repeatLength(count - 1));
            column += count - 1;
            cursorColumn_ = column + 1;
        }
    }
    // The final cursor move adds no bytes here, but the next frame's first move is measured from
    // this position.
    if (view.cursor && view.cursor->onScreen()) {
        cursorRow_ = view.cursor->row;
        cursorColumn_ = view.cursor->column;
    }
    *shown_ = view.cells;
    return bytes;
}

// The cells after `column` that hold the same cell and changed too.
int UpdateLowerBound::changedCopies(const tui::ScreenArray& cells, int row, int column) const {
    const int first = row * tui::SCREEN_COLUMNS;
    int end = column + 1;
    while (end < tui::SCREEN_COLUMNS && cells[first + end] == cells[first + column] &&
           cells[first + end] != (*shown_)[first + end]) {
        ++end;
    }
    // Counts the starting cell too, so the result is at least 1 and the caller's column never
    // steps back.
    return end - column;
}

// The same blank from `column` to the last column, whether changed or not:
// one erase to the end of the line makes them all.
bool UpdateLowerBound::blanksToLineEnd(const tui::ScreenArray& cells, int row, int column) const {
    const int first = row * tui::SCREEN_COLUMNS;
    const tui::ScreenCell blank = cells[first + column];
    // The glyph's code point decides, not the character code, so any code drawn as a space
    // qualifies.
    if (tui::cp437Glyph(tui::cellCharacter(blank)).codePoint != U' ') return false;
    for (int at = column; at < tui::SCREEN_COLUMNS; ++at) {
        if (cells[first + at] != blank) return false;
    }
    return true;
}

std::size_t UpdateLowerBound::placeCursor(int row, int column) {
    const std::size_t shortest = shortestMove(cursorRow_, cursorColumn_, row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
    return shortest;
}

std::size_t UpdateLowerBound::setColours(std::uint8_t attribute) {
    const int foreground = tui::terminal::foregroundOf(attribute);
    const int background = tui::terminal::backgroundOf(attribute);
    const bool foregroundChanges = foreground != foreground_;
    const bool backgroundChanges = background != background_;
    if (!foregroundChanges && !backgroundChanges) return 0;
    std::size_t bytes = CSI_LENGTH + 1;
    if (foregroundChanges) {
        bytes += tui::terminal::foregroundParameter(mode_, foreground).size();
    }
    if (backgroundChanges) {
        bytes += tui::terminal::backgroundParameter(mode_, background).size();
    }
    // The semicolon between the two parameters: with two bytes each, 3 + 2 + 2 + 1 = 8.
    if (foregroundChanges && backgroundChanges) ++bytes;
    foreground_ = foreground;
    background_ = background;
    return bytes;
}

SurfaceLowerBound::SurfaceLowerBound(ColourMode mode) : mode_(mode) {}

void SurfaceLowerBound::assumeErased(tui::screen::Size size) {
    shown_.emplace(size);
    style_ = {};
    cursorRow_ = cursorColumn_ = 0;
}

std::size_t SurfaceLowerBound::next(const tui::screen::Surface& surface) {
    // The rows of both surfaces are read with the same column index, so a new size must start from
    // an erased surface first.
    if (!shown_ || shown_->size() != surface.size()) assumeErased(surface.size());
    const int width = surface.size().width;
    std::size_t bytes = 0;
    for (int row = 0; row < surface.size().height; ++row) {
        const std::span<const tui::screen::Cell> cells = surface.row(row);
        const std::span<const tui::screen::Cell> before = shown_->row(row);
        bool inRun = false;
        for (int column = 0; column < width; ++column) {
            const tui::screen::Cell& cell = cells[static_cast<std::size_t>(column)];
            // The second half of a wide cluster is judged with its first half, and passing it
            // neither starts nor ends a run.
            if (cell.isContinuation()) continue;
            const int span = cell.isWide() ? 2 : 1;
            // A wide cluster is sent whole, so a change in either half counts. This relies on its
            // continuation being in the next column.
            const bool changed = !(cell == before[static_cast<std::size_t>(column)]) ||
                                 (span == 2 && !(cells[column + 1u] == before[column + 1u]));
            if (!changed) {
                inRun = false;
                continue;
            }
            if (!inRun) bytes += placeCursor(row, column);
            inRun = true;
            bytes += setStyle(cell.style());
            int copies = 1;
            // Only one-column cells are gathered into copies; each wide cluster is counted at its
            // full length.
            while (span == 1 && column + copies < width &&
                   cells[static_cast<std::size_t>(column + copies)] == cell &&
                   !(cells[static_cast<std::size_t>(column + copies)] ==
                     before[static_cast<std::size_t>(column + copies)])) {
                ++copies;
            }
            const std::size_t glyph = cell.text().size();
            const bool blanksToEnd = cell.text() == " " && column + copies == width;
            if (blanksToEnd) {
                // Two blanks cost 2 bytes, three or more cost 3. A repeat need not be compared,
                // since a blank and the shortest repeat already take 4.
                bytes += std::min(ERASE_LINE_LENGTH, copies * glyph);
            } else {
                bytes += copies == 1 ? glyph
                                     : std::min(copies * glyph, glyph + repeatLength(copies - 1));
            }
            // Stops on the last column covered, as the loop adds one more. A wide cluster at
            // column 10 leaves column at 11 and the cursor at 12.
            column += copies * span - 1;
            cursorColumn_ = column + 1;
        }
    }
    *shown_ = surface;
    return bytes;
}

std::size_t SurfaceLowerBound::placeCursor(int row, int column) {
    const std::size_t shortest = shortestMove(cursorRow_, cursorColumn_, row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
    return shortest;
}

std::size_t SurfaceLowerBound::setStyle(const tui::screen::Style& wanted) {
    using tui::screen::Attributes;
    // Colours are reduced to the mode before comparing, so two that become the same colour there
    // cost no change.
    const tui::screen::Style style{tui::terminal::colourForMode(mode_, wanted.foreground),
                                   tui::terminal::colourForMode(mode_, wanted.background),
                                   wanted.attributes};
    if (style == style_) return 0;
    std::vector<std::size_t> parts;
    for (const Attributes attribute :
         {Attributes::Bold, Attributes::Italic, Attributes::Underline, Attributes::Reverse}) {
        const bool had = tui::screen::has(style_.attributes, attribute);
        const bool wanted = tui::screen::has(style.attributes, attribute);
        // Switching on takes one digit (1, 3, 4 or 7), switching off two (22, 23, 24 or 27).
        if (had != wanted) parts.push_back(wanted ? 1 : 2);
    }
    // Only the written length matters, so both colours can use the same buffer in turn.
    char scratch[tui::terminal::LONGEST_COLOUR_PARAMETER];
    if (!(style.foreground == style_.foreground)) {
        parts.push_back(static_cast<std::size_t>(
            tui::terminal::writeForegroundParameter(scratch, mode_, style.foreground) - scratch));
    }
    if (!(style.background == style_.background)) {
        parts.push_back(static_cast<std::size_t>(
            tui::terminal::writeBackgroundParameter(scratch, mode_, style.background) - scratch));
    }
    style_ = style;
    // ESC [ and m, plus a semicolon between parts. Bold on with a two-byte foreground gives 2 + 1
    // + 1 + 3 = 7.
    std::size_t bytes = CSI_LENGTH + 1 + parts.size() - 1;
    for (const std::size_t part : parts)
        bytes += part;
    return bytes;
}

std::vector<UpdateCost> measureUpdates(const std::vector<RecordedFrame>& frames, ColourMode mode,
                                       tui::terminal::AmbiguousWidth width) {
    // One renderer and one bound serve all frames, because each measures a frame against the one
    // it was given before.
    tui::terminal::ScreenRenderer renderer(mode, width);
    renderer.setRunCapabilities(tui::terminal::runCapabilitiesFor(MEASURED_TERMINAL));
    UpdateLowerBound bound(mode);
    std::vector<UpdateCost> costs;
    costs.reserve(frames.size());
    std::string update;
    for (const RecordedFrame& frame : frames) {
        const tui::ScreenView view = frame.view();
        // The string is reused and its size taken as this frame's cost, so render must replace the
        // contents, not append.
        renderer.render(view, update);
        costs.push_back(
            UpdateCost{update.size(), bound.next(view), placementsAfterAmbiguousGlyphs(update)});
    }
    return costs;
}

SequenceCost sumUpdates(const std::vector<UpdateCost>& costs, std::size_t first, std::size_t last) {
    SequenceCost total;
    // The range excludes last and is clipped to the list; an empty range gives the zero total.
    for (std::size_t index = first; index < last && index < costs.size(); ++index) {
        total.sent += costs[index].sent;
        total.bound += costs[index].bound;
        total.afterAmbiguous += costs[index].afterAmbiguous;
        total.largestSent = std::max(total.largestSent, costs[index].sent);
        // Frames that sent nothing are left out, so an average over updatesSent covers real
        // updates only.
        if (costs[index].sent > 0) ++total.updatesSent;
    }
    return total;
}

}  // namespace bench
