#include <algorithm>

#include <tui/console.h>
#include <tui/ui/button.h>
#include <tui/ui/canvas.h>

namespace tui::ui {

namespace {

// Enter and Space press the focused button, whatever their scan code.
bool pressesButton(const InputEvent& input) {
    if (isLeftClick(input)) return true;
    const KeyCode* key = std::get_if<KeyCode>(&input);
    return key != nullptr &&
           (keyCharacter(*key) == keys::ENTER_CHARACTER || keyCharacter(*key) == ' ');
}

std::uint16_t milliseconds(std::chrono::milliseconds duration) {
    return static_cast<std::uint16_t>(
        std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, 0xFFFF));
}

}  // namespace

// The label with a blank cell either side, in a frame.
Button::Button(ButtonOptions options)
    : Widget({0, 3}),
      label_(requireCp437(options.label, "button label")),
      role_(options.role),
      isDefault_(options.isDefault),
      command_(std::move(options.command)) {
    resize({static_cast<int>(label_.size()) + 4, 3});
}

std::string Button::label() const {
    return toUtf8(label_);
}

void Button::drawFrame(Colours colours, FrameStyle style) const {
    ui::drawFrame(bounds(), colours, style);
}

void Button::draw(const Theme& theme) const {
    drawFrame(theme.buttonFrame, FrameStyle::Single);
    const Colours labelColours = focused() ? theme.buttonFocused : theme.button;
    putText({bounds().column + 1, bounds().row + 1}, " " + label_ + " ", labelColours);
}

void Button::press(const Theme& theme) {
    const Colours band{theme.buttonFrame.background, theme.buttonFrame.background};
    drawFrame(band, FrameStyle::Double);
    delayMs(milliseconds(theme.pressedLook));
    drawFrame(theme.buttonFrame, FrameStyle::Single);
    delayMs(milliseconds(theme.releasedLook));
    if (command_) command_();
}

bool Button::takePressRequest() {
    const bool requested = pressRequested_;
    pressRequested_ = false;
    return requested;
}

bool Button::handle(const InputEvent& input) {
    if (!pressesButton(input)) return false;
    pressRequested_ = true;
    return true;
}

}  // namespace tui::ui
