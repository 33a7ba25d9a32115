// What widgets draw with: a canvas of the screen model (<tui/screen/canvas.h>),
// clipped to the widget's rectangle with its top-left cell as the origin, so
// that nothing a widget draws lands outside it.
//
// Below it, the drawing on the classic 80 x 25 console that the menu bar
// still does (code page 437 text, save-under), until it moves onto layers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tui/console.h>
#include <tui/screen/canvas.h>
#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>

namespace tui::ui {

using Canvas = screen::Canvas;
using FrameStyle = screen::FrameStyle;

// The text from a cell on, cut after `width` cells and padded with spaces to
// it; a width of -1 writes the text as it is. Stops at the screen's edge.
void putText(Point at, std::string_view cp437, Colours colours, int width = -1);
// Every cell of the rectangle gets the character in the colours.
void fill(const Rect& rect, std::uint8_t character, Colours colours);
// The box characters on the outermost cells of the rectangle.
void drawFrame(const Rect& rect, Colours colours, FrameStyle style);
// A title on the frame's top row, centred, with a space either side.
void drawTitle(const Rect& frame, std::string_view cp437, Colours colours);
// The drop shadow of a window: the two columns right of it and the row below,
// two columns in, recoloured; their characters stay.
void drawShadow(const Rect& window, Colours colours);
// The window with its shadow: every cell that drawing it touches.
Rect withShadow(const Rect& window);

// The cells of a rectangle as they were, to put back later.
class SavedCells {
  public:
    SavedCells() = default;
    explicit SavedCells(const Rect& rect);
    // A moved-from one is empty: it restores nothing.
    SavedCells(SavedCells&& other) noexcept;
    SavedCells& operator=(SavedCells&& other) noexcept;
    SavedCells(const SavedCells&) = default;
    SavedCells& operator=(const SavedCells&) = default;
    void restore() const;
    const Rect& rect() const { return rect_; }

  private:
    Rect rect_;
    std::vector<ScreenCell> cells_;
};

// UTF-8 text as code page 437, or none when it holds a character the screen
// cannot show (or is not UTF-8); control characters count as unshowable.
std::optional<std::string> toCp437(std::string_view utf8);
// The same, throwing std::invalid_argument naming `what` where it fails.
std::string requireCp437(std::string_view utf8, std::string_view what);
// Each text of a list as code page 437, throwing as above for the first that fails.
std::vector<std::string> requireCp437(const std::vector<std::string>& utf8, std::string_view what);
// Code page 437 text as UTF-8.
std::string toUtf8(std::string_view cp437);

}  // namespace tui::ui
