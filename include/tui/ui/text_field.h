// A one-line text field: a label and an edit field of a width of its own.
//
// Characters are inserted at the cursor; Left, Right, Home and End move it,
// Backspace deletes the character before it and Delete the one under it. A
// text longer than the field scrolls sideways to keep the cursor in view;
// once it is as long as the maximum, more characters are refused. A click on
// the field puts the cursor there. The text goes in and comes out as UTF-8
// and is shown through code page 437; a character the screen cannot show is
// refused, and so is any change the validator does not accept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <tui/ui/widget.h>

namespace tui::ui {

struct TextFieldOptions {
    std::string label{};  // UTF-8, left of the field
    // Cells from the label's start to the field's: the label's length plus
    // one when 0, so that fields of different labels can line up.
    int labelWidth = 0;
    int width = 10;      // the field's cells
    int maxLength = 80;  // characters
    std::string text{};  // UTF-8; the cursor starts after it
    // Whether a text is acceptable; every edit that would make an
    // unacceptable one is refused. None accepts everything.
    std::function<bool(const std::string& utf8)> accepts{};
};

// A validator for text fields that take digits only.
bool digitsOnly(const std::string& utf8);

class TextField : public Widget {
  public:
    // Throws std::invalid_argument for a width or maximum below 1 or an
    // initial text that is too long, unshowable or not accepted.
    explicit TextField(TextFieldOptions options);

    std::string text() const;
    // Replaces the text and puts the cursor after it; false (and nothing
    // changed) where the field would refuse it.
    bool setText(std::string_view utf8);
    // The cursor's place in the text, 0 to its length.
    int cursorIndex() const { return cursor_; }

    void draw(const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    std::optional<Point> cursor() const override;

  private:
    bool handleKey(KeyCode key);
    bool tryEdit(std::string edited, int newCursor);
    void moveCursor(int index);
    // The text cell that shows the cursor: on the last cell once the field
    // is full and the cursor is after its last character.
    int cursorCell() const;
    int fieldColumn() const { return bounds().column + labelWidth_; }

    std::string label_;  // code page 437
    int labelWidth_;
    int width_;
    int maxLength_;
    std::string text_;  // code page 437
    std::function<bool(const std::string&)> accepts_;
    int cursor_ = 0;
    int scroll_ = 0;
};

}  // namespace tui::ui
