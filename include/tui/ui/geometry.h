// Cells, sizes and rectangles of the modern interface layer: the screen
// model's own (<tui/screen/geometry.h>), so that widgets, canvases and layers
// speak one geometry.
//
// A rectangle that could never lie on any screen (empty, left of or above
// the screen, or reaching past the largest surface) is a programming error:
// the objects that take one check it at once and throw RectError, whose
// message names the rectangle. A rectangle that merely does not fit the
// screen of the moment is moved and cut to fit it instead.
#pragma once

#include <stdexcept>
#include <string>

#include <tui/screen/geometry.h>

namespace tui::ui {

using Point = screen::Point;
using Size = screen::Size;
using Rect = screen::Rect;
using screen::centredIn;

// A rectangle that cannot be drawn where it was asked for.
class RectError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// "{column 70, row 5, 20 x 3}".
std::string describe(const Rect& rect);
// Throws RectError unless the rectangle is not empty and lies inside `area`;
// `what` names the object in the message ("dialog \"New maze\"").
void requireInside(const Rect& rect, const Rect& area, const std::string& what);
// Throws RectError unless the rectangle could lie on some screen: not empty,
// and inside the largest surface there is.
void requirePlaceable(const Rect& rect, const std::string& what);
// The rectangle moved, then cut, so that it lies inside `area` (which is not
// empty).
Rect fittedInto(const Rect& rect, const Rect& area);

}  // namespace tui::ui
