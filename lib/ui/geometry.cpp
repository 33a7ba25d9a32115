/*
 * Checks that a rectangle lies in an area, throwing RectError with the rectangle spelled out in
 * the message, or moves and shrinks one until it fits. requirePlaceable runs the same check
 * against the largest surface, taken to start at 0, 0. The checks leave the rectangle as it is,
 * while fittedInto returns an adjusted copy.
 */
#include <algorithm>

#include <tui/screen/surface.h>
#include <tui/ui/geometry.h>

namespace tui::ui {

std::string describe(const Rect& rect) {
    return "{column " + std::to_string(rect.column) + ", row " + std::to_string(rect.row) + ", " +
           std::to_string(rect.width) + " x " + std::to_string(rect.height) + "}";
}

namespace {

// Whether every cell of the rectangle lies inside the area, computed without
// the clamping of Rect::right(), so that a rectangle reaching past INT_MAX
// is never taken for one that ends there.
bool liesInside(const Rect& rect, const Rect& area) {
    const auto end = [](int first, int count) { return std::int64_t{first} + count; };
    return rect.column >= area.column && rect.row >= area.row &&
           end(rect.column, rect.width) <= end(area.column, area.width) &&
           end(rect.row, rect.height) <= end(area.row, area.height);
}

}  // namespace

// Emptiness is tested first because liesInside compares edges and would accept an empty rectangle
// within the area.
void requireInside(const Rect& rect, const Rect& area, const std::string& what) {
    if (rect.empty()) throw RectError(what + ": the rectangle " + describe(rect) + " is empty");
    if (!liesInside(rect, area)) {
        throw RectError(what + ": the rectangle " + describe(rect) + " leaves the " +
                        std::to_string(area.width) + " x " + std::to_string(area.height) +
                        " screen");
    }
}

void requirePlaceable(const Rect& rect, const std::string& what) {
    const Size largest = screen::Surface::LARGEST;
    requireInside(rect, {0, 0, largest.width, largest.height}, what);
}

// Sizes are settled before positions, since the last possible start depends on them: a width of 30
// at column 70, in an area 80 wide from column 0, can start at 50 at most and moves there. A size
// below 1 becomes 1.
Rect fittedInto(const Rect& rect, const Rect& area) {
    const int width = std::clamp(rect.width, 1, std::max(area.width, 1));
    const int height = std::clamp(rect.height, 1, std::max(area.height, 1));
    const auto lastStart = [](int first, int room, int size) {
        return static_cast<int>(std::int64_t{first} + room - size);
    };
    return {std::clamp(rect.column, area.column, lastStart(area.column, area.width, width)),
            std::clamp(rect.row, area.row, lastStart(area.row, area.height, height)), width,
            height};
}

}  // namespace tui::ui
