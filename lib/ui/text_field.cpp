#include <algorithm>
#include <stdexcept>

#include <tui/ui/canvas.h>
#include <tui/ui/text_field.h>

namespace tui::ui {

namespace {

int labelWidthFor(const TextFieldOptions& options, const std::string& label) {
    if (options.labelWidth > 0) return options.labelWidth;
    return label.empty() ? 0 : static_cast<int>(label.size()) + 1;
}

const TextFieldOptions& checked(const TextFieldOptions& options) {
    if (options.width < 1) throw std::invalid_argument("a text field is at least one cell wide");
    if (options.maxLength < 1)
        throw std::invalid_argument("a text field holds at least one character");
    return options;
}

}  // namespace

bool digitsOnly(const std::string& utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TextField::TextField(TextFieldOptions options)
    : Widget({0, 1}),
      label_(requireCp437(checked(options).label, "text field label")),
      labelWidth_(labelWidthFor(options, label_)),
      width_(options.width),
      maxLength_(options.maxLength),
      accepts_(std::move(options.accepts)) {
    resize({labelWidth_ + width_, 1});
    if (!setText(options.text)) {
        throw std::invalid_argument("the text field \"" + options.label +
                                    "\" cannot start with the text \"" + options.text + "\"");
    }
}

std::string TextField::text() const {
    return toUtf8(text_);
}

bool TextField::setText(std::string_view utf8) {
    std::optional<std::string> cp437 = toCp437(utf8);
    if (!cp437 || static_cast<int>(cp437->size()) > maxLength_) return false;
    if (accepts_ && !accepts_(std::string(utf8))) return false;
    text_ = *std::move(cp437);
    scroll_ = 0;
    moveCursor(static_cast<int>(text_.size()));
    invalidate();
    return true;
}

int TextField::cursorCell() const {
    const int length = static_cast<int>(text_.size());
    return cursor_ == length && length == maxLength_ ? length - 1 : cursor_;
}

void TextField::moveCursor(int index) {
    const int length = static_cast<int>(text_.size());
    cursor_ = std::clamp(index, 0, length);
    // No more empty cells in view than the cursor needs.
    const int cells = length < maxLength_ ? length + 1 : length;
    scroll_ = std::min(scroll_, std::max(0, cells - width_));
    const int cell = cursorCell();
    if (cell < scroll_) scroll_ = cell;
    if (cell >= scroll_ + width_) scroll_ = cell - width_ + 1;
    invalidate();
}

bool TextField::tryEdit(std::string edited, int newCursor) {
    if (accepts_ && !accepts_(toUtf8(edited))) return false;
    text_ = std::move(edited);
    moveCursor(newCursor);
    return true;
}

bool TextField::handleKey(KeyCode key) {
    const std::uint8_t character = keyCharacter(key);
    const auto at = static_cast<std::size_t>(cursor_);
    if (character == keys::BACKSPACE_CHARACTER) {
        if (cursor_ > 0) tryEdit(std::string(text_).erase(at - 1, 1), cursor_ - 1);
        return true;
    }
    if (character >= ' ') {
        if (static_cast<int>(text_.size()) < maxLength_)
            tryEdit(std::string(text_).insert(at, 1, static_cast<char>(character)), cursor_ + 1);
        return true;
    }
    if (character != 0) return false;
    switch (key) {
        case keys::DELETE:
            if (at < text_.size()) tryEdit(std::string(text_).erase(at, 1), cursor_);
            return true;
        case keys::LEFT:
            moveCursor(cursor_ - 1);
            return true;
        case keys::RIGHT:
            moveCursor(cursor_ + 1);
            return true;
        case keys::HOME:
            moveCursor(0);
            return true;
        case keys::END:
            moveCursor(static_cast<int>(text_.size()));
            return true;
        default:
            return false;
    }
}

bool TextField::handle(const InputEvent& input) {
    if (const MouseEvent* mouse = mouseEventOf(input)) {
        if (mouse->kind != MouseEvent::Kind::LeftClick) return false;
        const int cell = relative(*mouse).column - labelWidth_;
        if (cell >= 0) moveCursor(scroll_ + cell);
        return true;
    }
    return handleKey(std::get<KeyCode>(input));
}

void TextField::draw(const Theme& theme) const {
    putText(bounds().topLeft(), label_, focused() ? theme.focused : theme.dialog,
            std::min(labelWidth_, static_cast<int>(label_.size())));
    if (labelWidth_ > static_cast<int>(label_.size())) {
        putText({bounds().column + static_cast<int>(label_.size()), bounds().row}, "", theme.dialog,
                labelWidth_ - static_cast<int>(label_.size()));
    }
    const std::uint8_t attribute = attributeOf(theme.field);
    for (int cell = 0; cell < width_; ++cell) {
        const auto index = static_cast<std::size_t>(scroll_ + cell);
        const std::uint8_t character =
            index < text_.size() ? static_cast<std::uint8_t>(text_[index]) : theme.fieldEmpty;
        writeCell(fieldColumn() + cell, bounds().row, makeCell(character, attribute));
    }
}

std::optional<Point> TextField::cursor() const {
    return Point{fieldColumn() + cursorCell() - scroll_, bounds().row};
}

}  // namespace tui::ui
