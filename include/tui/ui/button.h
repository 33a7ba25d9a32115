// A push button in the classic look: a framed box one row high around its
// label. Enter or Space while it has the focus, or a click on it, presses it:
// the frame goes flat for a moment (Theme::pressedLook) and comes back, and
// then its command runs. What a press does to its dialog is its role.
#pragma once

#include <functional>
#include <string>

#include <tui/ui/canvas.h>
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
    explicit Button(ButtonOptions options);

    // Plays the pressed look in the theme's timing, then runs the command.
    void press(const Theme& theme);
    // Whether the user asked for a press (a key or a click handled since the
    // last call), and forgets it: the dialog then presses the button.
    bool takePressRequest();

    std::string label() const;
    ButtonRole role() const { return role_; }
    bool isDefault() const { return isDefault_; }

    void draw(const Theme& theme) const override;
    bool handle(const InputEvent& input) override;

  private:
    void drawFrame(Colours colours, FrameStyle style) const;

    std::string label_;
    ButtonRole role_;
    bool isDefault_;
    std::function<void()> command_;
    bool pressRequested_ = false;
};

}  // namespace tui::ui
