#include <tui/ui/canvas.h>
#include <tui/ui/check_box.h>

namespace tui::ui {

CheckBox::CheckBox(CheckBoxOptions options)
    : Widget({0, 1}),
      label_(requireCp437(options.label, "check box label")),
      checked_(options.checked),
      onToggle_(std::move(options.onToggle)) {
    resize({static_cast<int>(label_.size()) + 4, 1});  // "[X] " and the label
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    invalidate();
}

void CheckBox::toggle() {
    setChecked(!checked_);
    if (onToggle_) onToggle_(checked_);
}

void CheckBox::draw(const Theme& theme) const {
    const std::string text = std::string(checked_ ? "[X] " : "[ ] ") + label_;
    putText(bounds().topLeft(), text, focused() ? theme.focused : theme.dialog);
}

bool CheckBox::handle(const InputEvent& input) {
    if (isLeftClick(input) || isKey(input, keys::SPACE)) {
        toggle();
        return true;
    }
    return false;
}

}  // namespace tui::ui
