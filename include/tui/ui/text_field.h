// A one-line text field: a label and an edit field of a width of its own.
//
// Text is UTF-8 and edited as a person sees it, by grapheme cluster: typed
// characters (keys, and TextInput cluster by cluster) and pasted text
// (insertText) go in at the cursor; Left, Right,
// Home and End move it; Backspace deletes the cluster before it ("👍🏽", or an
// "e" with its combining accent, whole) and Delete the one under it. A text
// wider than the field scrolls sideways by display columns to keep the cursor
// in view, and a wide character that does not fit whole at the field's edge
// is not shown by halves. Once the text holds the maximum of clusters, more
// are refused, and so is any change the validator does not accept. A click
// on the field puts the cursor there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tui/screen/text.h>
#include <tui/ui/widget.h>

namespace tui::ui {

struct TextFieldOptions {
    std::string label{};  // UTF-8, left of the field
    // Columns from the label's start to the field's: the label's width plus
    // one when 0, so that fields of different labels can line up.
    int labelWidth = 0;
    int width = 10;      // the field's columns
    int maxLength = 80;  // characters (grapheme clusters)
    std::string text{};  // UTF-8; the cursor starts after it
    // Whether a text is acceptable; every edit that would make an
    // unacceptable one is refused. None accepts everything.
    std::function<bool(const std::string& utf8)> accepts{};
};

// A validator for text fields that take digits only.
bool digitsOnly(const std::string& utf8);

class TextField : public Widget {
  public:
    // Throws std::invalid_argument for a width or maximum below 1, or an
    // initial text that is too long or not accepted; any text is shown
    // (cleaned: invalid UTF-8 and controls become U+FFFD).
    explicit TextField(TextFieldOptions options);

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned) and puts the cursor after it; false (and
    // nothing changed) where the field would refuse it.
    bool setText(std::string_view utf8);
    // Inserts the text (cleaned) at the cursor, as typed; false where it was
    // refused (too long, or not accepted).
    bool insertText(std::string_view utf8);
    // The cursor's place in the text: 0 to the number of clusters.
    int cursorIndex() const { return static_cast<int>(cursor_); }
    int length() const { return static_cast<int>(clusters_.size()); }

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    std::optional<Point> cursor() const override;

  protected:
    void resized() override;

  private:
    bool handleKey(KeyCode key);
    void typeText(std::string_view utf8);
    bool handleClick(const MouseEvent& mouse);
    // Makes `edited` the text with the cursor before cluster `newCursor`,
    // unless the validator or the maximum refuses it.
    bool tryEdit(std::string edited, std::size_t newCursor);
    void moveCursor(std::size_t index);
    std::size_t byteOffsetOf(std::size_t cluster) const;
    // The display column a cluster (or the end, at index length()) starts at.
    int columnOf(std::size_t cluster) const;
    // The column the cursor shows on: on the last cluster once the field is
    // full and the cursor is after it.
    int cursorColumn() const;
    int fieldWidth() const;

    std::string label_;
    int labelWidth_;
    int maxLength_;
    std::string text_;  // clean UTF-8
    std::vector<screen::Cluster> clusters_;
    std::function<bool(const std::string&)> accepts_;
    std::size_t cursor_ = 0;  // in clusters
    int scroll_ = 0;          // the first column in view, a cluster's start
};

}  // namespace tui::ui
