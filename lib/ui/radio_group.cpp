#include <algorithm>
#include <stdexcept>

#include <tui/ui/canvas.h>
#include <tui/ui/radio_group.h>

namespace tui::ui {

namespace {

// The bullet of code page 437.
constexpr char CHOSEN_MARK = '\x07';

Size sizeFor(const std::string& title, const std::vector<std::string>& choices) {
    std::size_t width = title.size();
    for (const std::string& choice : choices)
        width = std::max(width, choice.size() + 4);
    const int titleRows = title.empty() ? 0 : 1;
    return {static_cast<int>(width), titleRows + static_cast<int>(choices.size())};
}

const RadioGroupOptions& checked(const RadioGroupOptions& options) {
    if (options.choices.empty()) throw std::invalid_argument("a radio group needs choices");
    if (options.chosen >= options.choices.size())
        throw std::invalid_argument("the chosen radio choice is not one of the choices");
    return options;
}

}  // namespace

RadioGroup::RadioGroup(RadioGroupOptions options)
    : Widget({0, 0}),
      title_(requireCp437(checked(options).title, "radio group title")),
      choices_(std::move(options.choices)),
      shown_(requireCp437(choices_, "radio choice")),
      chosen_(options.chosen),
      onChange_(std::move(options.onChange)) {
    resize(sizeFor(title_, shown_));
}

void RadioGroup::choose(std::size_t index) {
    if (index >= choices_.size() || index == chosen_) return;
    chosen_ = index;
    invalidate();
    if (onChange_) onChange_(chosen_);
}

void RadioGroup::draw(const Theme& theme) const {
    const int width = bounds().width;
    if (!title_.empty()) putText(bounds().topLeft(), title_, theme.dialog, width);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const bool isChosen = i == chosen_;
        const std::string row =
            std::string("(") + (isChosen ? CHOSEN_MARK : ' ') + ") " + shown_[i];
        const Colours colours = isChosen && focused() ? theme.focused : theme.dialog;
        putText({bounds().column, bounds().row + firstChoiceRow() + static_cast<int>(i)}, row,
                colours, width);
    }
}

bool RadioGroup::handle(const InputEvent& input) {
    if (isKey(input, keys::UP)) {
        if (chosen_ > 0) choose(chosen_ - 1);
        return true;
    }
    if (isKey(input, keys::DOWN)) {
        choose(chosen_ + 1);
        return true;
    }
    if (isLeftClick(input)) {
        const int row = relative(*mouseEventOf(input)).row - firstChoiceRow();
        if (row >= 0) choose(static_cast<std::size_t>(row));
        return true;
    }
    return false;
}

}  // namespace tui::ui
