// A line of text in a dialog; it takes no focus and no input. A text longer
// than the label is cut at a character's boundary with "…".
#pragma once

#include <string>
#include <string_view>

#include <tui/ui/widget.h>

namespace tui::ui {

struct LabelOptions {
    std::string text{};  // UTF-8
    // The columns it covers; 0 follows the text's width, also as it changes.
    int width = 0;
};

class Label : public Widget {
  public:
    // Throws nothing: any text is shown (cleaned).
    explicit Label(LabelOptions options);

    // Changes the text at any time; the next redraw shows it.
    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    bool focusable() const override { return false; }

  private:
    std::string text_;  // clean UTF-8
    bool followsText_;
};

// A line of text at the foot of a screen or a window: one text at the left
// and one at the right (which wins where they meet), in the status colours.
class StatusLine : public Widget {
  public:
    explicit StatusLine(int width = 1);

    void setLeft(std::string_view utf8);
    void setRight(std::string_view utf8);
    const std::string& left() const { return left_; }
    const std::string& right() const { return right_; }

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    bool focusable() const override { return false; }

  private:
    std::string left_;
    std::string right_;
};

}  // namespace tui::ui
