/*
 * Shows one-row texts: a label, and a status line with a left and a right part. The setters clean
 * the new text, return early if it equals the stored one, and otherwise store it and invalidate;
 * draw later paints what is stored. Neither widget uses input.
 */
#include <algorithm>

#include <tui/screen/text.h>
#include <tui/ui/label.h>

namespace tui::ui {

// The width starts at 0 because the real one may depend on the cleaned text. A width of 0 or less
// makes the label follow its text, in setText too.
Label::Label(LabelOptions options)
    : Widget({0, 1}), text_(screen::cleanText(options.text)), followsText_(options.width <= 0) {
    resize({followsText_ ? screen::displayWidth(text_) : options.width, 1});
    markLaidOut();
}

void Label::setText(std::string_view utf8) {
    std::string cleaned = screen::cleanText(utf8);
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    if (followsText_) resize({screen::displayWidth(text_), 1});
    invalidate();
}

void Label::draw(Canvas& canvas, const Theme& theme) const {
    canvas.textInWidth({0, 0}, text_, theme.dialog.style(), canvas.size().width);
}

bool Label::handle(const InputEvent&) {
    return false;
}

StatusLine::StatusLine(int width) : Widget({std::max(width, 1), 1}) {
    markLaidOut();
}

void StatusLine::setLeft(std::string_view utf8) {
    std::string cleaned = screen::cleanText(utf8);
    if (cleaned == left_) return;
    left_ = std::move(cleaned);
    invalidate();
}

void StatusLine::setRight(std::string_view utf8) {
    std::string cleaned = screen::cleanText(utf8);
    if (cleaned == right_) return;
    right_ = std::move(cleaned);
    invalidate();
}

void StatusLine::draw(Canvas& canvas, const Theme& theme) const {
    const int width = canvas.size().width;
    const Style style = theme.status.style();
    canvas.textInWidth({0, 0}, left_, style, width);
    // Cut before placing, so that the start column doesn't go below 0: in 20 columns, a text 5
    // wide starts at 15. It is drawn after the left part and so covers it where they meet.
    const std::string right = screen::fitToWidth(right_, width);
    canvas.text({width - screen::displayWidth(right), 0}, right, style);
}

bool StatusLine::handle(const InputEvent&) {
    return false;
}

}  // namespace tui::ui
