/*
 * Draws a titled column of choices of which exactly one is marked, and changes the mark by
 * keyboard or mouse. Construction refuses an empty list or a chosen index outside it, and choose()
 * ignores such indexes, so chosen_ stays a valid index. Up, Down and clicks in handle() go through
 * choose(), which redraws and reports the change.
 */
#include <algorithm>
#include <stdexcept>

#include <tui/screen/text.h>
#include <tui/ui/radio_group.h>

namespace tui::ui {

namespace {

constexpr std::string_view CHOSEN_MARK = "\u2022";

// The 4 columns added to a choice are the "(", the mark, the ")" and the space that draw() puts
// before it. Title "Size" with "Small" and "Medium" gives max(4, 9, 10) = 10 columns and 1 + 2 = 3
// rows.
Size sizeFor(const std::string& title, const std::vector<std::string>& choices) {
    int width = screen::displayWidth(title);
    for (const std::string& choice : choices)
        width = std::max(width, screen::displayWidth(choice) + 4);
    const int titleRows = title.empty() ? 0 : 1;
    return {width, titleRows + static_cast<int>(choices.size())};
}

const RadioGroupOptions& checked(const RadioGroupOptions& options) {
    if (options.choices.empty()) throw std::invalid_argument("a radio group needs choices");
    if (options.chosen >= options.choices.size())
        throw std::invalid_argument("the chosen radio choice is not one of the choices");
    return options;
}

std::vector<std::string> cleaned(const std::vector<std::string>& texts) {
    std::vector<std::string> clean;
    clean.reserve(texts.size());
    for (const std::string& text : texts)
        clean.push_back(screen::cleanText(text));
    return clean;
}

}  // namespace

RadioGroup::RadioGroup(RadioGroupOptions options)
    : Widget({0, 0}),
      title_(screen::cleanText(checked(options).title)),
      choices_(cleaned(options.choices)),
      chosen_(options.chosen),
      onChange_(std::move(options.onChange)) {
    resize(sizeFor(title_, choices_));
    markLaidOut();
}

void RadioGroup::choose(std::size_t index) {
    if (index >= choices_.size() || index == chosen_) return;
    chosen_ = index;
    invalidate();
    // Called last, so a callback that reads the group or chooses again finds the new choice
    // already stored.
    if (onChange_) onChange_(chosen_);
}

void RadioGroup::draw(Canvas& canvas, const Theme& theme) const {
    const int width = canvas.size().width;
    if (!title_.empty()) canvas.textInWidth({0, 0}, title_, theme.dialog.style(), width);
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const bool isChosen = i == chosen_;
        std::string row = "(";
        row.append(isChosen ? CHOSEN_MARK : " ").append(") ").append(choices_[i]);
        const Colours colours = isChosen && focused() ? theme.focused : theme.dialog;
        canvas.textInWidth({0, firstChoiceRow() + static_cast<int>(i)}, row, colours.style(),
                           width);
    }
}

bool RadioGroup::handle(const InputEvent& input) {
    if (isKey(input, keys::UP)) {
        if (chosen_ > 0) choose(chosen_ - 1);
        return true;
    }
    if (isKey(input, keys::DOWN)) {
        // On the last choice this index equals the number of choices, so choose() ignores it and
        // the key still counts as handled.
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
