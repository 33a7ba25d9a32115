/*
 * Draws text, fills, frames and titles on a Surface through a clipping rectangle, in coordinates
 * that start at the canvas's own origin. Points and areas are moved to surface coordinates by
 * toSurface and then cut to the clip, so drawing outside it has no effect. A canvas made by sub
 * shares the surface and can only narrow the clip. The canvas holds just a pointer, so the surface
 * must outlive it.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>

namespace tui::screen {

namespace {

// Adds in 64 bits and then clamps, since overflow of an int is undefined: INT_MAX plus 1 stays
// INT_MAX.
int clampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::clamp<std::int64_t>(a + b, INT_MIN, INT_MAX));
}

Size nonNegative(Size size) {
    return {std::max(size.width, 0), std::max(size.height, 0)};
}

// Canvas::at returns a reference, so a point outside the clip needs a cell that outlives the call.
const Cell OUTSIDE{};

struct BoxCharacters {
    std::string_view topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr BoxCharacters DOUBLE_BOX{"╔", "╗", "╚", "╝", "═", "║"};
constexpr BoxCharacters SINGLE_BOX{"┌", "┐", "└", "┘", "─", "│"};

// The text as it is when clean, else a cleaned copy kept in `storage`.
std::string_view cleaned(std::string_view utf8, std::string& storage) {
    if (isClean(utf8)) return utf8;
    storage = cleanText(utf8);
    return storage;
}

// A cluster a terminal would draw in no column shows its stand-in, so that
// every cell takes on the terminal the columns it takes here.
Cell cellFor(std::string_view cluster, int width, Style style) {
    const bool plain = static_cast<unsigned char>(cluster.front()) < 0x80;
    // clusterAt raises a width of 0 to 1, so a width of 1 may hide a cluster that takes no column.
    // A lone combining accent, U+0301, is such a case and is shown on a dotted circle. ASCII skips
    // the check.
    if (plain || width != 1 || !drawnInNoColumn(cluster)) return Cell(cluster, width, style);
    return Cell(standInForNoColumn(cluster), 1, style);
}

}  // namespace

Canvas::Canvas(Surface& surface) : Canvas(surface, surface.bounds()) {}

// Only the clip is cut to the surface; origin and size stay as asked. With a clip starting at
// column -3, the canvas's column 3 falls on surface column 0.
Canvas::Canvas(Surface& surface, const Rect& clip)
    : Canvas(surface, clip.intersection(surface.bounds()), clip.topLeft(), clip.size()) {}

Canvas::Canvas(Surface& surface, const Rect& clip, Point origin, Size size)
    : surface_(&surface), clip_(clip), origin_(origin), size_(nonNegative(size)) {}

Point Canvas::toSurface(Point point) const {
    return {clampedSum(origin_.column, point.column), clampedSum(origin_.row, point.row)};
}

Rect Canvas::toSurface(const Rect& area) const {
    const Point topLeft = toSurface(area.topLeft());
    return {topLeft.column, topLeft.row, area.width, area.height};
}

Rect Canvas::clipInPoints() const {
    // The reverse of toSurface. The origin is widened before it is negated, because -INT_MIN does
    // not fit in an int.
    return {clampedSum(clip_.column, -std::int64_t{origin_.column}),
            clampedSum(clip_.row, -std::int64_t{origin_.row}), clip_.width, clip_.height};
}

// Whether a cell `width` columns wide at a surface point lies wholly inside.
bool Canvas::inClip(Point point, int width) const {
    return clip_.contains(point) &&
           (width < 2 || clip_.contains({clampedSum(point.column, 1), point.row}));
}

Canvas Canvas::sub(const Rect& area) const {
    const Rect onSurface = toSurface(area);
    // Cutting to this canvas's clip keeps the new one from drawing beyond it, while its origin
    // stays at the area's uncut corner, even if that is hidden.
    return Canvas(*surface_, onSurface.intersection(clip_), onSurface.topLeft(), area.size());
}

const Cell& Canvas::at(Point point) const {
    const Point onSurface = toSurface(point);
    if (!clip_.contains(onSurface)) return OUTSIDE;
    return surface_->at(onSurface);
}

void Canvas::set(Point point, const Cell& cell) {
    const Point onSurface = toSurface(point);
    // A wide cell with only one half inside the clip is dropped whole.
    if (inClip(onSurface, cell.width())) surface_->set(onSurface, cell);
}

// Draws the clusters that lie wholly inside the clip and counts every one.
int Canvas::writeText(Point at, std::string_view clean, Style style) {
    const Point start = toSurface(at);
    const bool rowShows = start.row >= clip_.row && start.row <= clip_.bottom();
    // Kept in 64 bits because a long text can run past the int range.
    std::int64_t column = start.column;
    for (std::size_t offset = 0; offset < clean.size();) {
        const Cluster cluster = clusterAt(clean, offset);
        const Point cell{static_cast<int>(std::clamp<std::int64_t>(column, INT_MIN, INT_MAX)),
                         start.row};
        // The unclamped column is compared first: beyond INT_MAX the clamped one would stay at
        // INT_MAX and could seem to be inside. The loop goes on past the right edge because the
        // result counts the whole text: "abcdef" in a clip three columns wide draws "abc" and
        // returns 6.
        if (rowShows && column <= clip_.right() && inClip(cell, cluster.width))
            surface_->set(cell,
                          cellFor(clean.substr(offset, cluster.length), cluster.width, style));
        column += cluster.width;
        offset += cluster.length;
    }
    return static_cast<int>(std::min<std::int64_t>(column - start.column, INT_MAX));
}

int Canvas::text(Point at, std::string_view utf8, Style style) {
    // Must live as long as the view from cleaned, which may point into it.
    std::string storage;
    return writeText(at, cleaned(utf8, storage), style);
}

void Canvas::textInWidth(Point at, std::string_view utf8, Style style, int width) {
    if (width <= 0) return;
    std::string storage;
    const std::string fitted = fitToWidth(cleaned(utf8, storage), width);
    const int columns = writeText(at, fitted, style);
    // Blanks what the text leaves of the width. Three wide characters in a width of 4 are cut to
    // one and an ellipsis, 3 columns, so 1 is filled here.
    fill({clampedSum(at.column, columns), at.row, width - columns, 1}, style);
}

void Canvas::fill(const Rect& area, const Cell& cell) {
    const Rect part = toSurface(area).intersection(clip_);
    if (!part.empty()) surface_->fill(part, cell);
}

void Canvas::fill(const Rect& area, Style style) {
    fill(area, Cell::blank(style));
}

void Canvas::recolour(const Rect& area, Style style) {
    // The clip lies within the surface, so the loops stay short however large the area is. Only
    // styles change; the characters remain.
    const Rect part = toSurface(area).intersection(clip_);
    if (part.empty()) return;
    for (int row = part.row; row <= part.bottom(); ++row) {
        for (int column = part.column; column <= part.right(); ++column)
            surface_->setStyle({column, row}, style);
    }
}

void Canvas::frame(const Rect& area, Style style, FrameStyle frameStyle) {
    if (area.empty()) return;
    const BoxCharacters& box = frameStyle == FrameStyle::Double ? DOUBLE_BOX : SINGLE_BOX;
    const auto draw = [&](Point point, std::string_view character) {
        set(point, Cell(character, 1, style));
    };
    const int right = area.right();
    const int bottom = area.bottom();
    // Only the sides' cells inside the clip are visited, however long the sides.
    const Rect visible = clipInPoints();
    // The sides leave out the corners: an area at column 2 with width 5 has its right edge at 6
    // and horizontal sides from 3 to 5.
    const int firstColumn = std::max(clampedSum(area.column, 1), visible.column);
    const int lastColumn = std::min(clampedSum(right, -1), visible.right());
    for (int column = firstColumn; column <= lastColumn; ++column) {
        draw({column, area.row}, box.horizontal);
        draw({column, bottom}, box.horizontal);
    }
    const int firstRow = std::max(clampedSum(area.row, 1), visible.row);
    const int lastRow = std::min(clampedSum(bottom, -1), visible.bottom());
    for (int row = firstRow; row <= lastRow; ++row) {
        draw({area.column, row}, box.vertical);
        draw({right, row}, box.vertical);
    }
    // The corners' order settles what thin areas show, where they fall on each other. With a
    // height of 1 the top corners replace the bottom ones, and a single cell ends up as the top
    // left corner.
    draw({area.column, bottom}, box.bottomLeft);
    draw({right, bottom}, box.bottomRight);
    draw({right, area.row}, box.topRight);
    draw({area.column, area.row}, box.topLeft);
}

void Canvas::title(const Rect& area, std::string_view utf8, Style style) {
    // The corners stay, and a space either side of the words.
    const int room = area.width - 4;
    // An empty title returns early, as its two spaces would otherwise leave a gap in the frame's
    // top line.
    if (utf8.empty() || room <= 0) return;
    std::string storage;
    std::string words(1, ' ');
    words += fitToWidth(cleaned(utf8, storage), room);
    words += ' ';
    const int width = displayWidth(words);
    // The words take at most width - 2 columns, so they start at least one column in, past the
    // corner. In a width of 20, " Open " takes 6 and starts 7 columns in; an odd column left over
    // goes to the right.
    text({area.column + (area.width - width) / 2, area.row}, words, style);
}

}  // namespace tui::screen
