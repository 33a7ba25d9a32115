// The menu bar: a framed window one text row high showing its entries side
// by side, walked with Left and Right. It is the top-level menu of the
// programs: Esc on the bar hands control back to the program.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/classic/menu.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

// A horizontal menu: Left and Right move the highlight bar (wrapping), Enter
// runs the highlighted entry, Esc leaves the bar. Every extended key clicks
// barBeeper while the sound is on. A left click on a label walks the bar
// there and runs the entry; a right click leaves the bar; the wheel is Left
// and Right.
class MenuBar : public Menu {
  public:
    // The bar owns the entry list. 255 selects each parameter's default: x 0,
    // y 0, labels red (4) on green (2), the window's fill (176) and frame
    // colours (cyan on black), single-line frame, full width (to column 79),
    // no drop shadow, highlight light cyan (11) on dark gray (8), sound on.
    // The sound parameters take 200 Hz and 10 ms for exactly 255; with the
    // sound on they reconfigure barBeeper for every bar. A bar that is not
    // full width is as wide as its labels with one cell between neighbours.
    // A bar without entries keeps the full-screen default window. Nothing is
    // drawn.
    explicit MenuBar(MenuItem* items, std::uint8_t x = DEFAULT, std::uint8_t y = DEFAULT,
                     std::uint8_t fg = DEFAULT, std::uint8_t bg = DEFAULT,
                     std::uint8_t fill = DEFAULT, std::uint8_t frameFg = DEFAULT,
                     std::uint8_t frameBg = DEFAULT, std::uint8_t frameStyle = DEFAULT,
                     std::uint8_t fullWidth = DEFAULT, std::uint8_t shadow = DEFAULT,
                     std::uint8_t shadowFg = DEFAULT, std::uint8_t shadowBg = DEFAULT,
                     std::uint8_t highlightFg = DEFAULT, std::uint8_t highlightBg = DEFAULT,
                     std::uint8_t sound = DEFAULT, std::uint16_t soundHz = DEFAULT,
                     std::uint16_t soundMs = DEFAULT);

    // Shows the window and writes the labels in a row.
    void show() override;
    // Left and Right walk the entries; see Menu::loop.
    void loop() override;

    std::uint8_t count() const { return count_; }
    // Where each label starts, relative to the interior's left column, and
    // one final element past the last label and its following cell; empty
    // for a bar without entries.
    const std::vector<std::uint8_t>& offsets() const { return offsets_; }

  private:
    // The cells of entry i: the label and the cell after it, and for i > 0
    // also the cell before it, never past the interior's right column.
    Rect highlightCells(std::uint8_t position) const;
    // The entry whose label covers a cell.
    std::optional<std::uint8_t> entryAt(int column, int row) const;

    std::uint8_t count_ = 0;
    std::vector<std::uint8_t> offsets_;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
