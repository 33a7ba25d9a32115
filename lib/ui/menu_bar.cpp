#include <algorithm>
#include <stdexcept>

#include <tui/console.h>
#include <tui/painting.h>
#include <tui/ui/menu_bar.h>

namespace tui::ui {

namespace {

// A pull-down's interior is as wide as its longest label and the mark of a
// submenu, and at least as wide as the classic pull-downs'.
constexpr std::size_t MINIMUM_PULL_DOWN_WIDTH = 20;
constexpr std::uint8_t SUBMENU_MARK = 16;  // the right-pointing triangle

void requireShowable(const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        requireCp437(entry.label, "menu label");
        requireShowable(entry.entries);
    }
}

std::size_t pullDownWidth(const std::vector<MenuEntry>& entries) {
    std::size_t width = MINIMUM_PULL_DOWN_WIDTH;
    for (const MenuEntry& entry : entries)
        width = std::max(width, requireCp437(entry.label, "menu label").size() + 2);
    return width;
}

// The index `step` places on from `index` among `count`, wrapping round.
std::size_t stepped(std::size_t index, int step, std::size_t count) {
    const auto size = static_cast<long>(count);
    return static_cast<std::size_t>(((static_cast<long>(index) + step) % size + size) % size);
}

void highlight(int firstColumn, int lastColumn, int row, Colours colours) {
    for (int column = firstColumn; column <= lastColumn; ++column)
        writeAttribute(column, row, attributeOf(colours));
}

}  // namespace

MenuEntry::MenuEntry(std::string label_, std::function<void()> command_)
    : label(std::move(label_)), command(std::move(command_)) {}

MenuEntry::MenuEntry(std::string label_, std::vector<MenuEntry> entries_)
    : label(std::move(label_)), entries(std::move(entries_)) {}

MenuBar::MenuBar(MenuBarOptions options)
    : entries_(std::move(options.entries)),
      rect_{0, options.row, SCREEN_WIDTH, 3},
      theme_(options.theme) {
    requireOnScreen(rect_, "menu bar");
    requireShowable(entries_);
    int offset = 0;
    for (const MenuEntry& entry : entries_) {
        labels_.push_back(requireCp437(entry.label, "menu label"));
        offsets_.push_back(offset);
        offset += static_cast<int>(labels_.back().size()) + 1;
    }
    offsets_.push_back(offset);
    if (offset - 1 > rect_.width - 2)
        throw std::invalid_argument("the menu bar's labels do not fit on it");
}

Rect MenuBar::labelRect(std::size_t index) const {
    return {rect_.column + 1 + offsets_[index], rect_.row + 1,
            static_cast<int>(labels_[index].size()), 1};
}

const std::vector<MenuEntry>& MenuBar::entriesOf(std::size_t level) const {
    return level == 0 ? entries_ : current(level - 1).entries;
}

const MenuEntry& MenuBar::current(std::size_t level) const {
    const std::size_t index = level == 0 ? barCurrent_ : pullDowns_[level - 1].current;
    return entriesOf(level)[index];
}

// The first pull-down opens under its label, the ones further in beside the
// entry they belong to; each is moved left or up as far as it must to stay
// on the screen with its shadow.
Rect MenuBar::pullDownRect(std::size_t level, std::size_t count, std::size_t width) const {
    Rect rect{0, 0, static_cast<int>(width) + 2, static_cast<int>(count) + 2};
    if (level == 1) {
        rect.column = labelRect(barCurrent_).column - 1;
        rect.row = rect_.bottom() + 1;
    } else {
        const PullDown& parent = pullDowns_[level - 2];
        rect.column = parent.rect.right() + 1;
        if (withShadow(rect).column + withShadow(rect).width > SCREEN_WIDTH)
            rect.column = parent.rect.column + 4;
        rect.row = parent.rect.row + 1 + static_cast<int>(parent.current);
    }
    rect.column = std::clamp(rect.column, 0, SCREEN_WIDTH - rect.width - 2);
    rect.row = std::clamp(rect.row, 0, SCREEN_HEIGHT - rect.height - 1);
    requireOnScreen(withShadow(rect), "the pull-down of \"" + current(level - 1).label + "\"");
    return rect;
}

void MenuBar::drawBar() const {
    fill(rect_.shrunk(1), theme_.menuBarFill, theme_.menuBar);
    drawFrame(rect_, theme_.menuBarFrame, FrameStyle::Single);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        putText(labelRect(i).topLeft(), labels_[i], theme_.menuBar);
    if (labels_.empty()) return;
    // The classic highlight: the label and the cell after it, and the cell
    // before it too from the second label on.
    const int left = rect_.column + 1;
    const int first = left + offsets_[barCurrent_] - (barCurrent_ > 0 ? 1 : 0);
    const int last = std::min(left + offsets_[barCurrent_ + 1] - 1, rect_.right() - 1);
    highlight(first, last, rect_.row + 1, theme_.highlight);
}

void MenuBar::drawPullDown(std::size_t level) const {
    const PullDown& pullDown = pullDowns_[level - 1];
    const Rect interior = pullDown.rect.shrunk(1);
    fill(interior, theme_.pullDownFill, theme_.pullDown);
    drawFrame(pullDown.rect, theme_.pullDownFrame, FrameStyle::Single);
    drawShadow(pullDown.rect, theme_.shadow);
    const std::vector<MenuEntry>& entries = entriesOf(level);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = interior.row + static_cast<int>(i);
        putText({interior.column, row}, requireCp437(entries[i].label, "menu label"),
                theme_.pullDown);
        if (entries[i].opensMenu())
            writeCell(interior.right(), row, makeCell(SUBMENU_MARK, attributeOf(theme_.pullDown)));
    }
    highlight(interior.column, interior.right(), interior.row + static_cast<int>(pullDown.current),
              theme_.highlight);
}

void MenuBar::show() {
    if (shown_) return;
    saved_ = SavedCells(rect_);
    shown_ = true;
    drawBar();
    hideCursor();
}

void MenuBar::hide() {
    if (!shown_) return;
    closeAll();
    saved_.restore();
    shown_ = false;
}

void MenuBar::reset() {
    closeAll();
    finished_ = false;
    chosenPath_.reset();
}

const MenuEntry* MenuBar::run() {
    reset();
    show();
    while (!finished_)
        handle(readInput());
    hide();
    return chosen();
}

const MenuEntry* MenuBar::chosen() const {
    if (!chosenPath_) return nullptr;
    const std::vector<MenuEntry>* entries = &entries_;
    const MenuEntry* entry = nullptr;
    for (const std::size_t index : *chosenPath_) {
        entry = &(*entries)[index];
        entries = &entry->entries;
    }
    return entry;
}

std::vector<Rect> MenuBar::openMenus() const {
    std::vector<Rect> rects;
    for (const PullDown& pullDown : pullDowns_)
        rects.push_back(pullDown.rect);
    return rects;
}

std::vector<std::size_t> MenuBar::highlighted() const {
    std::vector<std::size_t> path{barCurrent_};
    for (const PullDown& pullDown : pullDowns_)
        path.push_back(pullDown.current);
    return path;
}

void MenuBar::open() {
    const std::vector<MenuEntry>& entries = current(level()).entries;
    const Rect rect = pullDownRect(level() + 1, entries.size(), pullDownWidth(entries));
    pullDowns_.push_back({0, rect, SavedCells(withShadow(rect))});
    drawPullDown(level());
}

void MenuBar::closeInnermost() {
    pullDowns_.back().saved.restore();
    pullDowns_.pop_back();
}

void MenuBar::closeAll() {
    while (!pullDowns_.empty())
        closeInnermost();
}

void MenuBar::moveOnBar(int step) {
    if (entries_.empty()) return;
    const bool reopen = level() > 0;
    closeAll();
    barCurrent_ = stepped(barCurrent_, step, entries_.size());
    drawBar();
    if (reopen && current(0).opensMenu()) open();
}

void MenuBar::moveInPullDown(int step) {
    PullDown& pullDown = pullDowns_.back();
    pullDown.current = stepped(pullDown.current, step, entriesOf(level()).size());
    drawPullDown(level());
}

void MenuBar::enter() {
    if (entries_.empty()) return;
    if (current(level()).opensMenu()) {
        open();
    } else {
        choose();
    }
}

void MenuBar::choose() {
    const std::vector<std::size_t> path = highlighted();
    closeAll();
    chosenPath_ = path;
    finished_ = true;
    if (const MenuEntry* entry = chosen(); entry->command) entry->command();
}

bool MenuBar::handleKey(KeyCode key) {
    const std::uint8_t character = keyCharacter(key);
    if (character == keys::ESC_CHARACTER) {
        if (level() == 0) {
            finished_ = true;
        } else {
            closeInnermost();
        }
        return true;
    }
    if (character == keys::ENTER_CHARACTER) {
        enter();
        return true;
    }
    if (character != 0 || entries_.empty()) return false;
    const std::uint8_t scan = keyScan(key);
    if (level() == 0) {
        if (scan == keys::LEFT_SCAN || scan == keys::RIGHT_SCAN) {
            moveOnBar(scan == keys::LEFT_SCAN ? -1 : 1);
        } else if (scan == keys::DOWN_SCAN) {
            enter();
        } else {
            return false;
        }
        return true;
    }
    if (scan == keys::UP_SCAN || scan == keys::DOWN_SCAN) {
        moveInPullDown(scan == keys::UP_SCAN ? -1 : 1);
    } else if (scan == keys::RIGHT_SCAN) {
        if (current(level()).opensMenu()) {
            open();
        } else if (level() == 1) {
            moveOnBar(1);
        }
    } else if (scan == keys::LEFT_SCAN) {
        if (level() > 1) {
            closeInnermost();
        } else {
            moveOnBar(-1);
        }
    } else {
        return false;
    }
    return true;
}

bool MenuBar::handleMouse(const MouseEvent& mouse) {
    using Kind = MouseEvent::Kind;
    if (mouse.kind == Kind::RightClick) return handleKey(keys::ESC);
    if (entries_.empty()) return false;
    if (mouse.kind == Kind::WheelUp || mouse.kind == Kind::WheelDown) {
        const int step = mouse.kind == Kind::WheelUp ? -1 : 1;
        if (level() == 0) {
            moveOnBar(step);
        } else {
            moveInPullDown(step);
        }
        return true;
    }
    const Point cell{mouse.column, mouse.row};
    for (std::size_t depth = level(); depth > 0; --depth) {
        const Rect rect = pullDowns_[depth - 1].rect;
        if (!rect.contains(cell)) continue;
        const Rect interior = rect.shrunk(1);
        if (!interior.contains(cell)) return true;
        while (level() > depth)
            closeInnermost();
        pullDowns_.back().current = static_cast<std::size_t>(cell.row - interior.row);
        drawPullDown(level());
        enter();
        return true;
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (!labelRect(i).contains(cell)) continue;
        closeAll();
        barCurrent_ = i;
        drawBar();
        enter();
        return true;
    }
    if (level() == 0) return false;
    closeAll();
    return true;
}

bool MenuBar::handle(const InputEvent& input) {
    if (finished_ || !shown_) return false;
    if (const MouseEvent* mouse = mouseEventOf(input)) return handleMouse(*mouse);
    return handleKey(std::get<KeyCode>(input));
}

}  // namespace tui::ui
