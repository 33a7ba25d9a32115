/*
 * Draws a framed, filled box over the screen and restores what it covered. init() derives the
 * interior and the shadows from the outer rectangle; show() saves each interior cell before
 * filling it, and hide() writes the saved cells back. The calls must therefore come in pairs, and
 * overlapping windows must be hidden in reverse order of showing.
 */
#include <tui/classic/build_variant.h>
#include <tui/classic/window.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

// What a window that never accepted a set-up reports as its rectangles.
const Rect NO_RECT{0, 0, 0, 0};

bool leavesTheScreen(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    // Also refuses a box whose right or bottom edge doesn't lie beyond its left or top one, as
    // happens when byte arithmetic wraps.
    return !(bottom > top && right > left && bottom < SCREEN_ROWS && right < SCREEN_COLUMNS);
}

}  // namespace

Window::Window(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background, std::uint8_t fillCharacter,
               std::uint8_t frameForeground, std::uint8_t frameBackground, std::uint8_t frameStyle,
               std::uint8_t shadowFlag, std::uint8_t shadowForeground,
               std::uint8_t shadowBackground) {
    init(left, top, right, bottom, foreground, background, fillCharacter, frameForeground,
         frameBackground, frameStyle, shadowFlag, shadowForeground, shadowBackground);
}

Window::~Window() = default;

void Window::init(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
                  std::uint8_t foreground, std::uint8_t background, std::uint8_t fillCharacter,
                  std::uint8_t frameForeground, std::uint8_t frameBackground,
                  std::uint8_t frameStyle, std::uint8_t shadowFlag, std::uint8_t shadowForeground,
                  std::uint8_t shadowBackground) {
    left = defaulted(left, 0);
    top = defaulted(top, 0);
    right = defaulted(right, 79);
    bottom = defaulted(bottom, 24);
    // A refused rectangle changes nothing: the window keeps the set-up it had, if any. Other
    // builds go on, and cells off the screen are ignored when written.
    if (DEMO_BUILD && leavesTheScreen(left, top, right, bottom)) return;

    inner_.emplace(byteSum(left, 1), byteSum(top, 1), byteSum(right, -1), byteSum(bottom, -1));
    frame_.emplace(left, top, right, bottom, frameForeground, frameBackground, frameStyle);
    foreground_ = defaulted(foreground, colour::Green);
    background_ = defaulted(background, colour::Red);
    fillChar_ = defaulted(fillCharacter, 176);
    hasShadow_ = defaulted(shadowFlag, 0);

    // A frame on rows 5 and 6 has an interior from 6 to 5, which counts as no cells.
    const int interiorCells = inner_->left <= inner_->right && inner_->top <= inner_->bottom
                                  ? inner_->width() * inner_->height()
                                  : 0;
    saved_.assign(static_cast<std::size_t>(interiorCells), 0);

    // init() can run again on a window already set up, so shadows from before must go.
    rightShadow_.reset();
    bottomShadow_.reset();
    if (hasShadow_ != 0) {
        // For a box from 10, 5 to 30, 12 the bottom shadow takes row 13, columns 12 to 32, and the
        // right one columns 31 and 32, rows 6 to 12. They share no cell, so neither saves the
        // other's colour.
        bottomShadow_.emplace(byteSum(inner_->left, 1), byteSum(inner_->bottom, 2),
                              byteSum(inner_->right, 3), byteSum(inner_->bottom, 2),
                              shadowForeground, shadowBackground);
        rightShadow_.emplace(byteSum(inner_->right, 2), inner_->top, byteSum(inner_->right, 3),
                             byteSum(inner_->bottom, 1), shadowForeground, shadowBackground);
    }
}

void Window::show() {
    // Without an accepted set-up there is no frame, interior or shadow to use.
    if (!frame_) return;
    frame_->draw();
    const ScreenCell fill = makeCell(fillChar_, makeAttribute(foreground_, background_));
    forEachCell(*inner_, saved_, [&](int column, int row, ScreenCell& saved) {
        saved = readCell(column, row);
        writeCell(column, row, fill);
    });
    if (hasShadow_ != 0) {
        rightShadow_->apply();
        bottomShadow_->apply();
    }
}

void Window::hide() {
    if (!frame_) return;
    frame_->erase();
    forEachCell(*inner_, saved_,
                [](int column, int row, ScreenCell saved) { writeCell(column, row, saved); });
    if (hasShadow_ != 0) {
        rightShadow_->remove();
        bottomShadow_->remove();
    }
}

// Takes the coordinates as they are, with no defaults and no screen check. The save buffers keep
// their size from init(), so the new rectangle should be as large as the old one.
void Window::moveTo(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    if (!frame_) return;
    // Comes first, while the rectangles still name the cells that were saved.
    hide();
    inner_->set(byteSum(left, 1), byteSum(top, 1), byteSum(right, -1), byteSum(bottom, -1));
    frame_->rect().set(left, top, right, bottom);
    if (hasShadow_ != 0) {
        // The same places as in init(), counted from the outer edges instead of the interior.
        bottomShadow_->rect().set(byteSum(left, 2), byteSum(bottom, 1), byteSum(right, 2),
                                  byteSum(bottom, 1));
        rightShadow_->rect().set(byteSum(right, 1), byteSum(top, 1), byteSum(right, 2), bottom);
    }
    show();
}

const Rect& Window::rect() const {
    return frame_ ? frame_->rect() : NO_RECT;
}

const Rect& Window::inner() const {
    return inner_ ? *inner_ : NO_RECT;
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
