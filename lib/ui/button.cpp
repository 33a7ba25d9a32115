/*
 * Draws a framed push button and plays its press in timed phases. Input only records a request:
 * the owner collects it with takePressRequest(), calls startPress(), then ticks the button at its
 * deadlines until takeFinishedPress() reports the end. The button never runs its command itself.
 */
#include <utility>

#include <tui/screen/text.h>
#include <tui/ui/button.h>

namespace tui::ui {

namespace {

// Enter and Space press the focused button, whatever their scan code.
bool pressesButton(const InputEvent& input) {
    if (isLeftClick(input)) return true;
    const std::optional<KeyCode> key = keyOf(input);
    return key && (keyCharacter(*key) == keys::ENTER_CHARACTER || keyCharacter(*key) == ' ');
}

// The label with a blank column either side, in a frame.
Size sizeFor(const std::string& label) {
    // Two frame columns and two blanks make the 4, so "OK" gives a button of 6 x 3.
    return {screen::displayWidth(label) + 4, 3};
}

}  // namespace

Button::Button(ButtonOptions options)
    : Widget({0, 3}),
      label_(screen::cleanText(options.label)),
      role_(options.role),
      isDefault_(options.isDefault),
      command_(std::move(options.command)) {
    resize(sizeFor(label_));
    markLaidOut();
}

void Button::setLabel(std::string_view utf8) {
    label_ = screen::cleanText(utf8);
    resize(sizeFor(label_));
}

void Button::draw(Canvas& canvas, const Theme& theme) const {
    const Rect frame = canvas.bounds();
    if (phase_ == Phase::Flat) {
        // Foreground and background are the same, so the frame's lines vanish into a plain band
        // while the button is down.
        const Colours band{theme.buttonFrame.background, theme.buttonFrame.background};
        canvas.frame(frame, band.style(), FrameStyle::Double);
    } else {
        canvas.frame(frame, theme.buttonFrame.style(), FrameStyle::Single);
    }
    const Colours labelColours = focused() ? theme.buttonFocused : theme.button;
    canvas.textInWidth({1, 1}, " " + label_ + " ", labelColours.style(), frame.width - 2);
}

void Button::startPress(TimePoint now, std::chrono::milliseconds pressedLook,
                        std::chrono::milliseconds releasedLook) {
    phase_ = Phase::Flat;
    phaseEnds_ = now + pressedLook;
    releasedLook_ = releasedLook;
    pressFinished_ = false;
    invalidate();
}

std::optional<Widget::TimePoint> Button::nextDeadline() const {
    if (phase_ == Phase::Idle) return std::nullopt;
    return phaseEnds_;
}

void Button::tick(TimePoint now) {
    if (phase_ == Phase::Flat && now >= phaseEnds_) {
        phase_ = Phase::Released;
        // Counted from the planned end, not from now, so a late tick does not prolong the press.
        // With looks of 100 and 50 ms, one tick 160 ms after the start runs through both phases.
        phaseEnds_ += releasedLook_;
        invalidate();
    }
    if (phase_ == Phase::Released && now >= phaseEnds_) {
        // Idle is drawn just like Released, so nothing is invalidated here.
        phase_ = Phase::Idle;
        pressFinished_ = true;
    }
}

bool Button::takeFinishedPress() {
    // Reading clears the flag, so a press is reported once.
    return std::exchange(pressFinished_, false);
}

bool Button::takePressRequest() {
    return std::exchange(pressRequested_, false);
}

bool Button::handle(const InputEvent& input) {
    if (!pressesButton(input)) return false;
    pressRequested_ = true;
    return true;
}

}  // namespace tui::ui
