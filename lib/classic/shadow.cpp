/*
 * Recolours a rectangle of cells while keeping their characters, and later gives them their old
 * attributes back; it serves as window shadow and menu highlight.
 */
#include <tui/classic/shadow.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

Shadow::Shadow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background)
    : rect_(defaulted(left, 2), defaulted(top, 24), defaulted(right, 79), defaulted(bottom, 24)),
      background_(defaulted(background, colour::Black)),
      foreground_(defaulted(foreground, colour::DarkGray)) {
    // An inverted rectangle counts as empty. The buffer isn't resized when rect() changes later.
    const int cells =
        rect_.left <= rect_.right && rect_.top <= rect_.bottom ? rect_.width() * rect_.height() : 0;
    savedAttributes_.assign(static_cast<std::size_t>(cells), 0);
}

void Shadow::apply() {
    const std::uint8_t attribute = makeAttribute(foreground_, background_);
    forEachCell(rect_, savedAttributes_, [&](int column, int row, std::uint8_t& saved) {
        // A second apply() without remove() would save the shadow's own attribute here.
        saved = cellAttribute(readCell(column, row));
        writeAttribute(column, row, attribute);
    });
}

void Shadow::remove() {
    forEachCell(rect_, savedAttributes_, [](int column, int row, std::uint8_t saved) {
        writeAttribute(column, row, saved);
    });
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
