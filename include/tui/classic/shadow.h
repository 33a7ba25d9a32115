// Shadows: recolouring a rectangle without touching its characters.
//
// A Shadow remembers the attributes it replaced so that it can put them back.
// Windows use two as their drop shadow; the menus use a one-row Shadow as
// their highlight bar, moving it from entry to entry.
#pragma once

#include <cstdint>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/classic/frame.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

class Shadow {
  public:
    // Defaults for 255: columns 2 to 79 of row 24, dark gray (8) on black (0).
    // Nothing is drawn.
    Shadow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
           std::uint8_t foreground = DEFAULT, std::uint8_t background = DEFAULT);

    // Saves the attributes of the rectangle's cells, row by row, and lays the
    // shadow colours over them; characters stay.
    void apply();
    // Puts the saved attributes back; characters written meanwhile stay.
    void remove();

    // May be moved while not applied, to a rectangle of no more cells than it
    // had at construction.
    Rect& rect() { return rect_; }
    const Rect& rect() const { return rect_; }

  private:
    Rect rect_;
    std::vector<std::uint8_t> savedAttributes_;
    std::uint8_t background_;
    std::uint8_t foreground_;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
