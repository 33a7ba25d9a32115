// A push button in the classic look: a framed box one row high around its
// label. Enter or Space while it has the focus, or a click on it, asks for a
// press; its dialog then plays the pressed look as a timed state (the frame
// goes flat for Theme::pressedLook, then shows released for
// Theme::releasedLook) and, once it is over, runs the command and acts on the
// button's role. Nothing waits meanwhile: the dialog goes on being drawn and
// ticked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <tui/ui/widget.h>

namespace tui::ui {

enum class ButtonRole {
    Accept,   // ends the dialog with this button as its result
    Cancel,   // ends the dialog with no result, as Esc does
    Command,  // only runs its command; the dialog goes on
};

struct ButtonOptions {
    std::string label{};  // UTF-8
    ButtonRole role = ButtonRole::Accept;
    // Enter on a widget that does not use it presses the default button.
    bool isDefault = false;
    std::function<void()> command{};
};

class Button : public Widget {
  public:
    // Throws nothing: any text is shown (cleaned).
    explicit Button(ButtonOptions options);

    // Starts the pressed look at that time.
    void startPress(TimePoint now, std::chrono::milliseconds pressedLook,
                    std::chrono::milliseconds releasedLook);
    bool pressing() const { return phase_ != Phase::Idle; }
    // Whether the press that was playing ended at the last tick, and forgets it.
    bool takeFinishedPress();
    // Whether the user asked for a press (a key or a click handled since the
    // last call), and forgets it: the dialog then starts the press.
    bool takePressRequest();

    const std::string& label() const { return label_; }
    void setLabel(std::string_view utf8);
    ButtonRole role() const { return role_; }
    bool isDefault() const { return isDefault_; }
    const std::function<void()>& command() const { return command_; }

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    std::optional<TimePoint> nextDeadline() const override;
    void tick(TimePoint now) override;

  private:
    enum class Phase { Idle, Flat, Released };

    std::string label_;
    ButtonRole role_;
    bool isDefault_;
    std::function<void()> command_;
    bool pressRequested_ = false;
    bool pressFinished_ = false;
    Phase phase_ = Phase::Idle;
    TimePoint phaseEnds_{};
    std::chrono::milliseconds releasedLook_{};
};

}  // namespace tui::ui
