// A line of text in a dialog; it takes no focus and no input.
#pragma once

#include <string>
#include <string_view>

#include <tui/ui/widget.h>

namespace tui::ui {

struct LabelOptions {
    std::string text{};  // UTF-8, shown through code page 437
    // The cells it covers: the text's length when 0.
    int width = 0;
};

class Label : public Widget {
  public:
    explicit Label(LabelOptions options);

    // Changes the text, cut to the label's width; the next redraw shows it.
    void setText(std::string_view utf8);
    std::string text() const;

    void draw(const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    bool focusable() const override { return false; }

  private:
    Label(std::string cp437, int width);

    std::string text_;  // code page 437
};

}  // namespace tui::ui
