/*
 * A one-row check box that a left click, the Space key or the program can switch, with its label
 * cut to the canvas when drawn.
 */
#include <tui/screen/text.h>
#include <tui/ui/check_box.h>

namespace tui::ui {

CheckBox::CheckBox(CheckBoxOptions options)
    : Widget({0, 1}),
      label_(screen::cleanText(options.label)),
      checked_(options.checked),
      onToggle_(std::move(options.onToggle)) {
    resize({screen::displayWidth(label_) + 4, 1});  // "[X] " and the label
    markLaidOut();
}

// Does not call onToggle_: only toggle() reports a change, so code setting the state gets no
// callback.
void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    invalidate();
}

void CheckBox::toggle() {
    setChecked(!checked_);
    // Called last, when the new state is already stored.
    if (onToggle_) onToggle_(checked_);
}

void CheckBox::draw(Canvas& canvas, const Theme& theme) const {
    const std::string text = std::string(checked_ ? "[X] " : "[ ] ") + label_;
    canvas.textInWidth({0, 0}, text, (focused() ? theme.focused : theme.dialog).style(),
                       canvas.size().width);
}

bool CheckBox::handle(const InputEvent& input) {
    if (isLeftClick(input) || isKey(input, keys::SPACE)) {
        toggle();
        return true;
    }
    return false;
}

}  // namespace tui::ui
