// Cells, sizes and rectangles of the screen, in plain ints: the one set of
// them for the whole library. The classic objects' byte rectangle converts to
// and from Rect (see <tui/classic/frame.h>).
//
// Every computation here is safe for any int: a rectangle reaching past
// INT_MAX has its right and bottom edges clamped there instead of wrapping.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tui::screen {

// A cell, 0-based: column 0 is the leftmost, row 0 the top.
struct Point {
    int column = 0;
    int row = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

namespace detail {
// a + b - 1 without overflow, clamped to the int range.
constexpr int lastOf(int first, int count) {
    const std::int64_t last = std::int64_t{first} + count - 1;
    return static_cast<int>(std::clamp<std::int64_t>(last, INT_MIN, INT_MAX));
}
}  // namespace detail

// A rectangle by its top-left cell and its size, so that
// {.column = 10, .row = 5, .width = 20, .height = 3} reads as what it is.
struct Rect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    // The last column and row it covers.
    constexpr int right() const { return detail::lastOf(column, width); }
    constexpr int bottom() const { return detail::lastOf(row, height); }
    constexpr Point topLeft() const { return {column, row}; }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Point cell) const {
        return !empty() && cell.column >= column && cell.column <= right() && cell.row >= row &&
               cell.row <= bottom();
    }
    // Whether every cell of the other lies inside this one.
    constexpr bool encloses(const Rect& other) const {
        return !other.empty() && other.column >= column && other.right() <= right() &&
               other.row >= row && other.bottom() <= bottom();
    }
    // The rectangle shrunk by that many cells on every side.
    constexpr Rect shrunk(int cells) const {
        return {column + cells, row + cells, width - 2 * cells, height - 2 * cells};
    }
    // The cells both hold; empty when they do not meet.
    constexpr Rect intersection(const Rect& other) const {
        if (empty() || other.empty()) return {};
        const int left = std::max(column, other.column);
        const int top = std::max(row, other.row);
        const int lastColumn = std::min(right(), other.right());
        const int lastRow = std::min(bottom(), other.bottom());
        if (lastColumn < left || lastRow < top) return {};
        return {left, top, lastColumn - left + 1, lastRow - top + 1};
    }
    bool operator==(const Rect&) const = default;
};

// A rectangle of that size centred in another (odd cells left over go to the
// right and the bottom).
constexpr Rect centredIn(const Rect& outer, Size size) {
    return {outer.column + (outer.width - size.width) / 2,
            outer.row + (outer.height - size.height) / 2, size.width, size.height};
}

}  // namespace tui::screen
