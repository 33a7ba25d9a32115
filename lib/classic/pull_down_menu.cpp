/*
 * Shows a menu as a framed column with one entry to a row, walked with the up and down arrows. The
 * constructor measures the list to size the window, show() writes the labels, and loop() hands
 * Menu::walk() the row geometry. An entry's position is its row's distance from the interior's
 * top, both for the highlight and for clicks.
 */
#include <algorithm>
#include <cstring>

#include <tui/classic/pull_down_menu.h>
#include <tui/painting.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

constexpr std::uint8_t MINIMUM_WIDTH = 20;
constexpr std::uint16_t DEFAULT_SOUND_HZ = 300;

}  // namespace

PullDownMenu::PullDownMenu(MenuItem* items, std::uint8_t x, std::uint8_t y, std::uint8_t fg,
                           std::uint8_t bg, std::uint8_t fill, std::uint8_t frameFg,
                           std::uint8_t frameBg, std::uint8_t frameStyle, std::uint8_t shadow,
                           std::uint8_t shadowFg, std::uint8_t shadowBg, std::uint8_t highlightFg,
                           std::uint8_t highlightBg, std::uint8_t sound, std::uint16_t soundHz,
                           std::uint16_t soundMs)
    : Menu(items, defaulted(highlightFg, colour::LightCyan),
           defaulted(highlightBg, colour::DarkGray), defaulted(sound, 1)) {
    x = defaulted(x, 0);
    y = defaulted(y, 0);
    // Has to happen before set(), which would replace DEFAULT with its own 200. The duration is
    // left for set() to fill in.
    if (soundHz == DEFAULT) soundHz = DEFAULT_SOUND_HZ;
    if (this->sound() != 0) pullDownBeeper.set(soundHz, soundMs);

    std::size_t longestLabel = 0;
    for (MenuItem* item = items; item != nullptr; item = item->next()) {
        ++count_;
        longestLabel = std::max(longestLabel, std::strlen(item->label()));
    }
    // The interior is as wide as the longest label, but at least 20 cells.
    width_ = static_cast<std::uint8_t>(std::max<std::size_t>(longestLabel, MINIMUM_WIDTH));

    // The frame adds a cell on each side: x = 5 and width 20 put the right edge on 26 and the
    // interior on 6 to 25. Three entries from y = 1 end at row 5, with the labels on rows 2 to 4.
    init(x, y, byteSum(x, width_ + 1), byteSum(y, count_ + 1), defaulted(fg, colour::Green),
         defaulted(bg, colour::Brown), defaulted(fill, 249), frameFg,
         defaulted(frameBg, colour::Brown), defaulted(frameStyle, 1), defaulted(shadow, 1),
         shadowFg, shadowBg);
}

void PullDownMenu::show() {
    Window::show();
    const Rect& interior = inner();
    // Stops at the interior's bottom, so entries that have no row in the window aren't written.
    int row = interior.top;
    for (MenuItem* item = items(); item != nullptr && row <= interior.bottom;
         item = item->next(), ++row) {
        writeLabel(item->label(), interior.left, static_cast<std::uint8_t>(row), interior.right,
                   foreground(), background());
    }
}

void PullDownMenu::loop() {
    const Rect& interior = inner();
    walk({.count = count_,
          .previousScan = keyScan(keys::UP),
          .nextScan = keyScan(keys::DOWN),
          .beeper = pullDownBeeper,
          .highlightCells =
              [&interior](std::uint8_t position) {
                  Rect cells = interior;
                  cells.top = cells.bottom = byteSum(interior.top, position);
                  return cells;
              },
          .entryAt = [this, &interior](int column, int row) -> std::optional<std::uint8_t> {
              // The whole interior row of an entry chooses it, as its highlight covers it.
              const int position = row - interior.top;
              // A click above the interior makes position negative; contains() rejects it before
              // the cast to a byte.
              if (!interior.contains(column, row) || position >= count_) return std::nullopt;
              return static_cast<std::uint8_t>(position);
          },
          .outsideClickCloses = true});
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
