/*
 * Shows a message with one button and takes the box away again when the button's press() returns.
 * The demo build sizes the box to the message and lets the caller place it; the other build uses a
 * fixed box and only centres the texts. run() is the same for both and asks messageColumn() where
 * the text starts.
 */
#include <cstring>

#include <tui/classic/message_box.h>
#include <tui/painting.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

constexpr std::uint8_t SPACE = 32;

// Lengths enter the box's byte arithmetic; a text too long for a byte is
// beyond any box anyway.
std::uint8_t byteLength(const char* text) {
    // The cap makes the cast lossless: 300 characters count as 255 instead of wrapping to 44.
    return static_cast<std::uint8_t>(strnlen(text, 255));
}

std::uint8_t buttonLabelLength(const char* label) {
    // A label beyond the limit is centred as if it had just MAX_LABEL_LENGTH characters.
    return static_cast<std::uint8_t>(strnlen(label, Button::MAX_LABEL_LENGTH));
}

}  // namespace

#if defined(TUI_DEMO_BUILD)

MessageBox::MessageBox(const char* message, const char* buttonLabel, std::uint8_t left,
                       std::uint8_t top, std::uint8_t foreground, std::uint8_t background,
                       std::uint8_t fillCharacter, std::uint8_t frameForeground,
                       std::uint8_t frameBackground, std::uint8_t frameStyle,
                       std::uint8_t shadowFlag, std::uint8_t shadowForeground,
                       std::uint8_t shadowBackground, std::uint8_t buttonLabelForeground,
                       std::uint8_t buttonLabelBackground, std::uint8_t buttonFrameForeground,
                       std::uint8_t buttonFrameBackground)
    : message_(message) {
    const std::uint8_t length = byteLength(message);
    // By default 40 characters give left 38 - 20 = 18 and right 18 + 43 = 61, so the text fills
    // columns 20 to 59 with one free cell on each side. The longest message that fits this way has
    // 76 characters, from column 0 to 79; with 77 the right edge is 80 and init() refuses the box.
    const std::uint8_t boxLeft = defaulted(left, byteSum(38, -(length / 2)));
    const std::uint8_t boxTop = defaulted(top, 10);
    width_ = length >= 30 ? length : 30;
    button_ = std::make_unique<Button>(
        buttonLabel, byteSum(boxLeft, width_ / 2 - buttonLabelLength(buttonLabel) / 2),
        byteSum(boxTop, 4), buttonLabelForeground, buttonLabelBackground, buttonFrameForeground,
        buttonFrameBackground);
    init(boxLeft, boxTop, byteSum(boxLeft, width_ + 3), byteSum(boxTop, 8),
         defaulted(foreground, colour::LightGray), defaulted(background, colour::Red),
         defaulted(fillCharacter, SPACE), frameForeground, frameBackground,
         defaulted(frameStyle, 0), defaulted(shadowFlag, 1), shadowForeground, shadowBackground);
}

// Centred in the text area from the window's interior, so that a box whose
// rectangle was refused writes into the full-screen window it kept.
std::uint8_t MessageBox::messageColumn() const {
    return byteSum(inner().left, 1 + (width_ - byteLength(message_.c_str())) / 2);
}

#else

// The rectangle doesn't depend on the message. The button starts half its label's length left of
// column 40: a label of 2 characters at 39.
MessageBox::MessageBox(const char* message, const char* buttonLabel, std::uint8_t foreground,
                       std::uint8_t background, std::uint8_t fillCharacter,
                       std::uint8_t frameForeground, std::uint8_t frameBackground,
                       std::uint8_t frameStyle, std::uint8_t shadowFlag,
                       std::uint8_t shadowForeground, std::uint8_t shadowBackground,
                       std::uint8_t buttonLabelForeground, std::uint8_t buttonFrameForeground,
                       std::uint8_t buttonFrameBackground)
    : Window(20, 10, 60, 16, defaulted(foreground, colour::LightGray),
             defaulted(background, colour::Red), defaulted(fillCharacter, SPACE), frameForeground,
             frameBackground, defaulted(frameStyle, 0), defaulted(shadowFlag, 1), shadowForeground,
             shadowBackground),
      message_(message),
      button_(std::make_unique<Button>(
          buttonLabel, byteSum(40, -(buttonLabelLength(buttonLabel) / 2)), 13,
          buttonLabelForeground, colour::LightGray, buttonFrameForeground, buttonFrameBackground)) {
}

std::uint8_t MessageBox::messageColumn() const {
    return byteSum(41, -(byteLength(message_.c_str()) / 2));
}

#endif

MessageBox::~MessageBox() = default;

// The message and the button come after show(), whose fill would overwrite them. Neither is erased
// on its own: hide() puts back the interior cells saved before they were drawn.
void MessageBox::run() {
    show();
    writeAt(message_.c_str(), messageColumn(), byteSum(inner().top, 1), foreground(), background());
    button_->show();
    button_->press();
    hide();
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
