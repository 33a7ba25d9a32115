#include <algorithm>
#include <stdexcept>

#include <tui/ui/canvas.h>
#include <tui/ui/list_box.h>

namespace tui::ui {

namespace {

constexpr char MORE_ABOVE = '\x18';  // the arrows of code page 437
constexpr char MORE_BELOW = '\x19';

const ListBoxOptions& checked(const ListBoxOptions& options) {
    if (options.rows < 1) throw std::invalid_argument("a list box shows at least one row");
    if (!options.entries.empty() && options.chosen >= options.entries.size())
        throw std::invalid_argument("the chosen list entry is not one of the entries");
    return options;
}

int entryWidthFor(const ListBoxOptions& options, const std::vector<std::string>& shown,
                  const std::string& title) {
    std::size_t width = std::max(static_cast<std::size_t>(std::max(options.width, 0)),
                                 title.size() > 0 ? title.size() - 1 : 0);
    if (options.width <= 0) {
        for (const std::string& entry : shown)
            width = std::max(width, entry.size());
    }
    return std::max(static_cast<int>(width), 1);
}

}  // namespace

ListBox::ListBox(ListBoxOptions options)
    : Widget({0, 0}),
      title_(requireCp437(checked(options).title, "list box title")),
      entries_(std::move(options.entries)),
      shown_(requireCp437(entries_, "list entry")),
      rows_(options.rows),
      entryWidth_(entryWidthFor(options, shown_, title_)),
      chosen_(options.chosen),
      onChange_(std::move(options.onChange)) {
    // The entries and the column of arrows right of them, under the title.
    resize({entryWidth_ + 1, firstEntryRow() + rows_});
    const auto rows = static_cast<std::size_t>(rows_);
    if (chosen_ >= rows) top_ = chosen_ + 1 - rows;
}

std::optional<std::size_t> ListBox::chosen() const {
    if (entries_.empty()) return std::nullopt;
    return chosen_;
}

std::string ListBox::chosenEntry() const {
    return entries_.empty() ? std::string() : entries_[chosen_];
}

void ListBox::choose(std::size_t index) {
    if (index >= entries_.size()) return;
    const auto rows = static_cast<std::size_t>(rows_);
    if (index < top_) top_ = index;
    if (index >= top_ + rows) top_ = index + 1 - rows;
    if (index == chosen_) return;
    chosen_ = index;
    invalidate();
    if (onChange_) onChange_(chosen_);
}

void ListBox::moveBy(long step) {
    const long last = static_cast<long>(entries_.size()) - 1;
    const long target = std::clamp(static_cast<long>(chosen_) + step, 0L, last);
    const std::size_t oldTop = top_;
    choose(static_cast<std::size_t>(target));
    if (top_ != oldTop) invalidate();
}

void ListBox::draw(const Theme& theme) const {
    if (!title_.empty()) putText(bounds().topLeft(), title_, theme.dialog, bounds().width);
    const auto rows = static_cast<std::size_t>(rows_);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t index = top_ + r;
        const int row = bounds().row + firstEntryRow() + static_cast<int>(r);
        const bool isChosen = index == chosen_ && index < entries_.size();
        const Colours colours =
            isChosen ? (focused() ? theme.listChosenFocused : theme.listChosen) : theme.list;
        putText({bounds().column, row}, index < shown_.size() ? shown_[index] : "", colours,
                entryWidth_);
        char arrow = ' ';
        if (r == 0 && top_ > 0) arrow = MORE_ABOVE;
        if (r + 1 == rows && top_ + rows < entries_.size()) arrow = MORE_BELOW;
        putText({bounds().column + entryWidth_, row}, std::string(1, arrow), theme.list);
    }
}

bool ListBox::handleKey(KeyCode key) {
    const long page = rows_;
    switch (key) {
        case keys::UP:
            moveBy(-1);
            return true;
        case keys::DOWN:
            moveBy(1);
            return true;
        case keys::PAGE_UP:
            moveBy(-page);
            return true;
        case keys::PAGE_DOWN:
            moveBy(page);
            return true;
        case keys::HOME:
            moveBy(-static_cast<long>(entries_.size()));
            return true;
        case keys::END:
            moveBy(static_cast<long>(entries_.size()));
            return true;
        default:
            return false;
    }
}

bool ListBox::handleMouse(const MouseEvent& mouse) {
    switch (mouse.kind) {
        case MouseEvent::Kind::WheelUp:
            moveBy(-1);
            return true;
        case MouseEvent::Kind::WheelDown:
            moveBy(1);
            return true;
        case MouseEvent::Kind::LeftClick: {
            const Point cell = relative(mouse);
            const int row = cell.row - firstEntryRow();
            if (row < 0) return true;
            if (cell.column == entryWidth_) {
                // The arrows step through the list.
                if (row == 0) moveBy(-1);
                if (row == rows_ - 1) moveBy(1);
                return true;
            }
            choose(top_ + static_cast<std::size_t>(row));
            return true;
        }
        default:
            return false;
    }
}

bool ListBox::handle(const InputEvent& input) {
    if (entries_.empty()) return false;
    if (const MouseEvent* mouse = mouseEventOf(input)) return handleMouse(*mouse);
    return handleKey(std::get<KeyCode>(input));
}

}  // namespace tui::ui
