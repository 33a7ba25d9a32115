// A radio group: a title over one "( ) choice" row per choice, one of them
// chosen. Up and Down move the choice (stopping at the ends), a click on a
// choice or its label picks it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <tui/ui/widget.h>

namespace tui::ui {

struct RadioGroupOptions {
    std::string title{};  // UTF-8; none takes no row
    std::vector<std::string> choices{};
    std::size_t chosen = 0;
    std::function<void(std::size_t chosen)> onChange{};
};

class RadioGroup : public Widget {
  public:
    // Throws std::invalid_argument without choices or with `chosen` past
    // them; any text is shown (cleaned).
    explicit RadioGroup(RadioGroupOptions options);

    std::size_t chosen() const { return chosen_; }
    const std::string& chosenText() const { return choices_[chosen_]; }
    void choose(std::size_t index);

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;

  private:
    int firstChoiceRow() const { return title_.empty() ? 0 : 1; }

    std::string title_;
    std::vector<std::string> choices_;  // clean UTF-8
    std::size_t chosen_;
    std::function<void(std::size_t)> onChange_;
};

}  // namespace tui::ui
