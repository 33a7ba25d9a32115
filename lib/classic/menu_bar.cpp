/*
 * Lays out a menu as one row of labels inside a frame and walks it with the left and right arrows.
 * The constructor turns the label lengths into offsets_, and drawing, highlighting and mouse hits
 * all derive their columns from that table, so they stay in step. The loop itself is Menu::walk(),
 * which calls back here for the cells.
 */
#include <algorithm>
#include <cstring>

#include <tui/classic/menu_bar.h>
#include <tui/painting.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

// The right frame of a full-width bar sits on the last column.
constexpr std::uint8_t FULL_WIDTH_RIGHT_EDGE = 78;

std::uint8_t labelLength(const MenuItem& item) {
    return static_cast<std::uint8_t>(std::strlen(item.label()));
}

}  // namespace

MenuBar::MenuBar(MenuItem* items, std::uint8_t x, std::uint8_t y, std::uint8_t fg, std::uint8_t bg,
                 std::uint8_t fill, std::uint8_t frameFg, std::uint8_t frameBg,
                 std::uint8_t frameStyle, std::uint8_t fullWidth, std::uint8_t shadow,
                 std::uint8_t shadowFg, std::uint8_t shadowBg, std::uint8_t highlightFg,
                 std::uint8_t highlightBg, std::uint8_t sound, std::uint16_t soundHz,
                 std::uint16_t soundMs)
    : Menu(items, defaulted(highlightFg, colour::LightCyan),
           defaulted(highlightBg, colour::DarkGray), defaulted(sound, 1)) {
    x = defaulted(x, 0);
    y = defaulted(y, 0);
    // All bars share barBeeper, so the bar constructed last with its sound on sets the tone for
    // every one.
    if (this->sound() != 0) barBeeper.set(soundHz, soundMs);
    if (items == nullptr) return;

    // Holds one offset more than there are labels, so that offsets_[position + 1] exists for the
    // last one too. Labels of 4 and 4 characters give 0, 5, 10.
    offsets_.push_back(0);
    for (MenuItem* item = items; item != nullptr; item = item->next()) {
        ++count_;
        offsets_.push_back(byteSum(offsets_.back(), labelLength(*item) + 1));
    }
    // At full width the right frame lands on x + (78 - x) + 1 = 79. Otherwise the gap after the
    // last label is dropped: offsets ending in 10 give 9 cells.
    const std::uint8_t interiorWidth = defaulted(fullWidth, 1) != 0
                                           ? byteSum(FULL_WIDTH_RIGHT_EDGE, -x)
                                           : byteSum(offsets_.back(), -1);
    init(x, y, byteSum(x, interiorWidth + 1), byteSum(y, 2), defaulted(fg, colour::Red),
         defaulted(bg, colour::Green), fill, frameFg, frameBg, defaulted(frameStyle, 1),
         defaulted(shadow, 0), shadowFg, shadowBg);
}

void MenuBar::show() {
    Window::show();
    const Rect& interior = inner();
    std::uint8_t position = 0;
    for (MenuItem* item = items(); item != nullptr; item = item->next(), ++position) {
        writeLabel(item->label(), byteSum(interior.left, offsets_[position]), interior.top,
                   interior.right, foreground(), background());
    }
}

void MenuBar::loop() {
    walk({.count = count_,
          .previousScan = keyScan(keys::LEFT),
          .nextScan = keyScan(keys::RIGHT),
          .beeper = barBeeper,
          .highlightCells = [this](std::uint8_t position) { return highlightCells(position); },
          .entryAt = [this](int column, int row) { return entryAt(column, row); },
          .outsideClickCloses = false});
}

// Only the label's own cells choose its entry, not the cells between labels.
std::optional<std::uint8_t> MenuBar::entryAt(int column, int row) const {
    const Rect& interior = inner();
    if (row != interior.top || !interior.contains(column, row)) return std::nullopt;
    for (std::uint8_t position = 0; position < count_; ++position) {
        const int first = interior.left + offsets_[position];
        // Minus 2 skips the gap and makes the end inclusive: offsets 5 and 10 give columns 5 to 8
        // of the interior, the label's 4 cells.
        const int last = interior.left + offsets_[position + 1] - 2;
        if (column >= first && column <= last) return position;
    }
    return std::nullopt;
}

// Covers the label and the gap on either side. The first label has no gap before it, and the right
// edge is cut at the interior, where a fitted bar has no last gap.
Rect MenuBar::highlightCells(std::uint8_t position) const {
    const Rect& interior = inner();
    Rect cells = interior;
    cells.left = byteSum(interior.left, offsets_[position] - (position > 0 ? 1 : 0));
    cells.right = std::min(byteSum(interior.left, offsets_[position + 1] - 1), interior.right);
    return cells;
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
