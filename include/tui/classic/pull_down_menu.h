// Pull-down menus: a framed window listing its entries one per row, walked
// with Up and Down. Only the mazewalk build of the library has them.
#pragma once

#include <tui/classic/build_variant.h>
#if defined(TUI_DEMO_BUILD)
#error "the demo build of the library has no pull-down menus"
#endif

#include <cstdint>

#include <tui/classic/menu.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

// A vertical menu: Up and Down move the highlight bar (wrapping), Enter runs
// the highlighted entry, Esc closes the menu. Every extended key clicks
// pullDownBeeper while the sound is on. A left click on an entry's row walks
// the bar there and runs the entry, one outside the menu closes it (and goes
// no further), as does a right click; the wheel is Up and Down.
class PullDownMenu : public Menu {
  public:
    // The menu owns the entry list. 255 selects each parameter's default: x 0,
    // y 0, labels and fill green (2) on brown (6), fill 249 (bullet), frame
    // single line in the window's cyan on brown, drop shadow on in the
    // window's colours, highlight light cyan (11) on dark gray (8), sound on.
    // The sound parameters take 300 Hz and 10 ms for exactly 255; with the
    // sound on they reconfigure pullDownBeeper for every pull-down menu.
    // The interior is as wide as the longest label, at least 20 cells, with
    // one row per entry. Nothing is drawn.
    explicit PullDownMenu(MenuItem* items, std::uint8_t x = DEFAULT, std::uint8_t y = DEFAULT,
                          std::uint8_t fg = DEFAULT, std::uint8_t bg = DEFAULT,
                          std::uint8_t fill = DEFAULT, std::uint8_t frameFg = DEFAULT,
                          std::uint8_t frameBg = DEFAULT, std::uint8_t frameStyle = DEFAULT,
                          std::uint8_t shadow = DEFAULT, std::uint8_t shadowFg = DEFAULT,
                          std::uint8_t shadowBg = DEFAULT, std::uint8_t highlightFg = DEFAULT,
                          std::uint8_t highlightBg = DEFAULT, std::uint8_t sound = DEFAULT,
                          std::uint16_t soundHz = DEFAULT, std::uint16_t soundMs = DEFAULT);

    // Shows the window and writes one label per interior row, unpadded.
    void show() override;
    // Up and Down walk the entries; see Menu::loop.
    void loop() override;

    std::uint8_t count() const { return count_; }

  private:
    std::uint8_t count_ = 0;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
