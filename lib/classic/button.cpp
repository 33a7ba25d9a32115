#include <cstring>

#include <tui/classic/button.h>
#include <tui/painting.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

constexpr std::uint8_t SPACE = 32;
constexpr std::uint8_t SINGLE_LINE = 1;
constexpr std::uint16_t PRESSED_MS = 500;
constexpr std::uint16_t RELEASED_MS = 250;

}  // namespace

Button::Button(const char* label, std::uint8_t x, std::uint8_t y, std::uint8_t labelForeground,
               std::uint8_t labelBackground, std::uint8_t frameForeground,
               std::uint8_t frameBackground) {
    const std::size_t length = strnlen(label, MAX_LABEL_LENGTH);
    std::memcpy(label_, label, length);
    label_[length] = '\0';

    const std::uint8_t right = byteSum(x, static_cast<int>(length) + 3);
    const std::uint8_t bottom = byteSum(y, 2);
    const std::uint8_t flatColour = defaulted(frameBackground, colour::Red);
    window_ = std::make_unique<Window>(x, y, right, bottom, defaulted(labelForeground, colour::Red),
                                       defaulted(labelBackground, colour::Cyan), SPACE,
                                       defaulted(frameForeground, colour::LightGray), flatColour,
                                       SINGLE_LINE, 0, DEFAULT, DEFAULT);
    pressedFrame_ = std::make_unique<Frame>(x, y, right, bottom, flatColour, flatColour, DEFAULT);
}

Button::~Button() = default;

void Button::show() {
    window_->show();
    writeLabel();
}

// The label is cut at the screen's right edge so that a button hanging over
// it loses the rest of its label instead of spilling it onto the next row; a
// button whose window never got its rectangle (it would leave the screen)
// draws nothing at all.
void Button::writeLabel() const {
    const Rect& outline = window_->rect();
    if (outline.left >= outline.right) return;
    tui::writeLabel(label_, byteSum(window_->inner().left, 1), window_->inner().top,
                    SCREEN_COLUMNS - 1, window_->foreground(), window_->background());
}

// Any key presses the button, and so does a left or right click anywhere.
void Button::press() {
    waitForPress();
    pressedFrame_->draw();
    delayMs(PRESSED_MS);
    pressedFrame_->erase();
    delayMs(RELEASED_MS);
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
