#include <algorithm>

#include <tui/console.h>
#include <tui/painting.h>
#include <tui/ui/button.h>
#include <tui/ui/canvas.h>
#include <tui/ui/message_box.h>

namespace tui::ui {

namespace {

// The text area is at least as wide as the classic boxes'.
constexpr int MINIMUM_TEXT_WIDTH = 30;
constexpr int BOX_HEIGHT = 7;

int textWidthFor(const std::string& message, const std::string& buttonLabel) {
    return std::max({static_cast<int>(message.size()), static_cast<int>(buttonLabel.size()) + 4,
                     MINIMUM_TEXT_WIDTH});
}

Rect boxRect(const MessageBoxOptions& options, int textWidth) {
    const Size size{textWidth + 4, BOX_HEIGHT};
    if (options.at) return {options.at->column, options.at->row, size.width, size.height};
    return centredOnScreen(size);
}

}  // namespace

MessageBox::MessageBox(MessageBoxOptions options)
    : message_(requireCp437(options.message, "message")),
      button_(std::move(options.button)),
      theme_(options.theme),
      rect_(boxRect(options, textWidthFor(message_, requireCp437(button_, "button label")))) {
    requireOnScreen(withShadow(rect_), "message box \"" + options.message + "\" with its shadow");
}

void MessageBox::run() const {
    const std::optional<CursorPosition> cursorBefore = cursorPosition();
    const SavedCells saved(withShadow(rect_));
    fill(rect_.shrunk(1), ' ', theme_.dialog);
    drawFrame(rect_, theme_.dialogFrame, FrameStyle::Double);
    drawShadow(rect_, theme_.shadow);
    const int textWidth = rect_.width - 4;
    const int messageLength = static_cast<int>(message_.size());
    putText({rect_.column + 2 + (textWidth - messageLength) / 2, rect_.row + 2}, message_,
            theme_.dialog);
    Button button({.label = button_});
    button.moveTo({rect_.column + 2 + (textWidth - button.bounds().width) / 2, rect_.row + 3});
    button.draw(theme_);
    hideCursor();
    waitForPress();
    button.press(theme_);
    saved.restore();
    if (cursorBefore) {
        placeCursor(static_cast<std::uint8_t>(cursorBefore->column),
                    static_cast<std::uint8_t>(cursorBefore->row));
    }
}

}  // namespace tui::ui
