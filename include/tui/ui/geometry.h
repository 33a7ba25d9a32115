// Cells, sizes and rectangles of the modern interface layer, in plain ints.
//
// A rectangle that is empty or leaves the 80 x 25 screen is a programming
// error: the objects that take one check it at once and throw RectError,
// whose message names the rectangle, instead of wrapping or clipping it.
#pragma once

#include <stdexcept>
#include <string>

namespace tui::ui {

// A cell of the screen, 0-based: column 0 to 79, row 0 to 24.
struct Point {
    int column = 0;
    int row = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A rectangle by its top-left cell and its size, so that
// {.column = 10, .row = 5, .width = 20, .height = 3} reads as what it is.
struct Rect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    // The last column and row it covers.
    int right() const { return column + width - 1; }
    int bottom() const { return row + height - 1; }
    Point topLeft() const { return {column, row}; }
    Size size() const { return {width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point cell) const {
        return cell.column >= column && cell.column <= right() && cell.row >= row &&
               cell.row <= bottom();
    }
    // Whether every cell of the other lies inside this one.
    bool encloses(const Rect& other) const {
        return other.column >= column && other.right() <= right() && other.row >= row &&
               other.bottom() <= bottom();
    }
    // The rectangle shrunk by that many cells on every side.
    Rect shrunk(int cells) const {
        return {column + cells, row + cells, width - 2 * cells, height - 2 * cells};
    }
    bool operator==(const Rect&) const = default;
};

inline constexpr int SCREEN_WIDTH = 80;
inline constexpr int SCREEN_HEIGHT = 25;
inline constexpr Rect SCREEN{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// A rectangle that cannot be drawn where it was asked for.
class RectError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// "{column 70, row 5, 20 x 3}".
std::string describe(const Rect& rect);

// Throws RectError unless the rectangle is not empty and lies on the screen;
// `what` names the object in the message ("dialog \"New maze\"").
void requireOnScreen(const Rect& rect, const std::string& what);

// A rectangle of that size centred on the screen (odd cells left over go to
// the right and the bottom).
Rect centredOnScreen(Size size);

}  // namespace tui::ui
