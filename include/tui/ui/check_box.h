// A check box: "[X] label". Space, or a click on the box or its label,
// toggles it.
#pragma once

#include <functional>
#include <string>

#include <tui/ui/widget.h>

namespace tui::ui {

struct CheckBoxOptions {
    std::string label{};  // UTF-8
    bool checked = false;
    // Called after every toggle with the new state.
    std::function<void(bool checked)> onToggle{};
};

class CheckBox : public Widget {
  public:
    // Throws nothing: any text is shown (cleaned).
    explicit CheckBox(CheckBoxOptions options);

    bool checked() const { return checked_; }
    void setChecked(bool checked);
    void toggle();
    const std::string& label() const { return label_; }

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;

  private:
    std::string label_;
    bool checked_;
    std::function<void(bool)> onToggle_;
};

}  // namespace tui::ui
