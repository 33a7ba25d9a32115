// Rectangles and frames.
//
// Rect is the library's screen rectangle, inclusive at both ends. Frame is the
// border of a rectangle drawn in box characters; drawing it saves the cells it
// covers and erasing it puts them back.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/console.h>
#include <tui/screen/geometry.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

struct Rect {
    std::uint8_t left = 0;
    std::uint8_t top = 0;
    std::uint8_t right = 79;
    std::uint8_t bottom = 24;

    // 255 in a coordinate selects its default: 0, 0, 79, 24 (the whole screen).
    Rect(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
    // The same assignment, with the same defaults, on an existing rectangle.
    void set(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
    // Adds each delta to its field, modulo 256; no defaults, no checks.
    void adjust(std::int8_t left, std::int8_t top, std::int8_t right, std::int8_t bottom);

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    // Whether the cell lies inside, the edges included; a rectangle with
    // left > right or top > bottom holds no cell.
    bool contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    bool operator==(const Rect&) const = default;
};

// How GoogleTest shows a rectangle: "Rect{left 4, top 2, right 20, bottom 9}".
void PrintTo(const Rect& rect, std::ostream* out);

// The same cells as the one rectangle of the screen model. A rectangle with
// left > right or top > bottom holds no cell and becomes an empty one at its
// left and top (that width or height 0).
screen::Rect toScreenRect(const Rect& rect);
// The cells of the screen model's rectangle that lie in the byte range
// (columns and rows 0 to 255) as a classic rectangle. One that holds none
// there, an empty one included, becomes Rect{1, 1, 0, 0}, which holds no
// cell either; the constructor's 255 defaults do not apply.
Rect classicRect(const screen::Rect& rect);

// Walks the cells of a rectangle row by row, each row from left to right,
// handing every cell the next slot of a save buffer: visit(column, row, slot).
// A rectangle with more cells than the buffer stops at the buffer's last slot;
// one with left > right or top > bottom has no cells.
template <typename Slots, typename Visit>
void forEachCell(const Rect& rect, Slots& slots, Visit visit) {
    auto slot = slots.begin();
    for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int column = rect.left; column <= rect.right; ++column) {
            if (slot == slots.end()) return;
            visit(column, row, *slot++);
        }
    }
}

class Frame {
  public:
    // Style 0 is a double-line box, any other value a single-line box.
    // Defaults for 255: foreground 3 (cyan), background 0 (black), style 0;
    // the coordinates take the Rect defaults. Nothing is drawn.
    Frame(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
          std::uint8_t foreground = DEFAULT, std::uint8_t background = DEFAULT,
          std::uint8_t style = DEFAULT);

    // Saves the border cells, then draws the box over them; the interior is
    // not touched. A rectangle one cell wide or high has no border to draw.
    void draw();
    // Puts the saved border cells back, character and attribute.
    void erase();

    // The rectangle may be moved while the frame is erased, keeping its size.
    Rect& rect() { return rect_; }
    const Rect& rect() const { return rect_; }
    std::uint8_t foreground() const { return foreground_; }
    std::uint8_t background() const { return background_; }
    std::uint8_t style() const { return style_; }

  private:
    std::uint8_t foreground_;
    std::uint8_t background_;
    std::vector<ScreenCell> saved_;
    Rect rect_;
    std::uint8_t style_;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
