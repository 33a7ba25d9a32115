/*
 * Draws a row of menu labels and their nested pull-downs as layers on a screen, and turns keys and
 * mouse events into moves, openings and commands. handle() sends an event down the key or the
 * mouse path, and both end in the same few steps that open, close, highlight or choose. The open
 * pull-downs form a stack of records with an index, a scroll offset, a rectangle and a layer;
 * their entries are found by walking those indices through the options. So moving along the bar
 * first closes the pull-downs, and layOut() places and measures the bar before drawing it.
 */
#include <algorithm>
#include <cctype>
#include <utility>

#include <tui/cp437.h>
#include <tui/screen/canvas.h>
#include <tui/screen/text.h>
#include <tui/ui/geometry.h>
#include <tui/ui/menu_bar.h>

namespace tui::ui {

namespace {

using screen::Canvas;
using screen::Cell;
using screen::Point;
using screen::Rect;
using screen::Size;
using screen::Style;

// A pull-down's interior is at least as wide as the classic pull-downs'.
constexpr int MINIMUM_PULL_DOWN_WIDTH = 20;
constexpr std::string_view SUBMENU_MARK = "\xE2\x96\xBA";  // the right-pointing triangle
// Beside a pull-down, the shadow takes two columns and a row.
constexpr int SHADOW_WIDTH = 2;
constexpr int SHADOW_HEIGHT = 1;

Style underlined(Style style) {
    style.attributes = style.attributes | screen::Attributes::Underline;
    return style;
}

// Theme fills are single code page 437 bytes while a cell holds UTF-8, so the byte is converted;
// the cell is taken to be one column wide.
Cell cp437Cell(std::uint8_t code, Style style) {
    return {cp437ToUtf8(std::string(1, static_cast<char>(code))), 1, style};
}

// A label as it shows: the "&" taken out, and where the letter it marked is.
struct MarkedLabel {
    std::string text;  // clean UTF-8
    // A byte offset into `text`, not a column; npos means no letter is marked. markLength counts
    // the bytes of the whole cluster, so a multi-byte letter is underlined in full.
    std::size_t mark = std::string::npos;
    std::size_t markLength = 0;

    // The marked letter in lower case, for the keys that pick it; 0 for none
    // or for a letter no key types alone.
    char letter() const {
        if (mark == std::string::npos || markLength != 1) return 0;
        // isalnum() and tolower() are undefined for negative values, which a plain char may hold,
        // so the byte is made unsigned first.
        const auto byte = static_cast<unsigned char>(text[mark]);
        return std::isalnum(byte) != 0 ? static_cast<char>(std::tolower(byte)) : 0;
    }
};

// Reads "&" as a mark on the character after it: "Save &As" gives "Save As" with the mark at byte
// 5. A doubled "&&" stands for one plain "&", so "R&&D" shows as "R&D", unmarked.
MarkedLabel markedLabel(std::string_view label) {
    MarkedLabel marked;
    std::string raw;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // An "&" that ends the label has nothing to mark and stays as text.
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            // Only the first mark counts; later ones are still taken out of the text. The offset
            // is noted before the letter is appended, so it points at that letter.
            if (label[i] != '&' && marked.mark == std::string::npos) marked.mark = raw.size();
        }
        raw += label[i];
    }
    marked.text = screen::cleanText(raw);
    if (marked.mark != std::string::npos) {
        // Cleaning keeps valid text byte for byte, so the mark stays put; where
        // it did not, the label shows unmarked.
        if (marked.text != raw || marked.mark >= raw.size()) {
            marked.mark = std::string::npos;
        } else {
            marked.markLength = screen::nextBoundary(marked.text, marked.mark) - marked.mark;
        }
    }
    return marked;
}

// Measures the label as it is drawn, without its marks. Bar offsets, pull-down widths and the
// highlight all use this width, so they agree with what drawLabel() writes.
int labelWidth(const MenuEntry& entry) {
    return screen::displayWidth(markedLabel(entry.label).text);
}

// Writes a label from a point, its marked letter underlined; cut with "…"
// (and then unmarked) where it is wider than `width`.
void drawLabel(Canvas& canvas, Point at, const MarkedLabel& label, Style style, int width) {
    if (screen::displayWidth(label.text) > width) {
        canvas.text(at, screen::fitToWidth(label.text, width), style);
        return;
    }
    if (label.mark == std::string::npos) {
        canvas.text(at, label.text, style);
        return;
    }
    const std::string_view text = label.text;
    // text() returns the columns it wrote, which places the next piece: offsets into the string
    // are bytes and would misplace it after wide or multi-byte characters.
    at.column += canvas.text(at, text.substr(0, label.mark), style);
    at.column += canvas.text(at, text.substr(label.mark, label.markLength), underlined(style));
    canvas.text(at, text.substr(label.mark + label.markLength), style);
}

// A disabled entry still counts, so it can be highlighted; enter() is what refuses it.
bool choosable(const MenuEntry& entry) {
    return !entry.isSeparator();
}

// The index `step` places on from `index` among `count`, wrapping round.
std::size_t stepped(std::size_t index, int step, std::size_t count) {
    // Signed arithmetic lets the step go below zero, and the second modulo brings it back: index
    // 0, step -1 of 5 gives (-1 + 5) % 5 = 4. `count` must not be 0, or the modulo divides by
    // zero.
    const auto size = static_cast<long>(count);
    return static_cast<std::size_t>(((static_cast<long>(index) + step) % size + size) % size);
}

// The next entry from `index` in the direction of `step` that can be
// highlighted; `index` itself where none can.
std::size_t steppedOverSeparators(const std::vector<MenuEntry>& entries, std::size_t index,
                                  int step) {
    std::size_t next = index;
    // As many tries as entries bring the search round to `index` itself, so a menu of nothing but
    // separators ends the loop. An empty menu never enters it, which keeps stepped() from a count
    // of 0.
    for (std::size_t tries = 0; tries < entries.size(); ++tries) {
        next = stepped(next, step, entries.size());
        if (choosable(entries[next])) return next;
    }
    return index;
}

// Returns 0 also when there is nothing to choose, so the result alone does not prove that such an
// entry exists.
std::size_t firstChoosable(const std::vector<MenuEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (choosable(entries[i])) return i;
    }
    return 0;
}

// Where a pull-down's entry lies: the entries' interior width, its label's
// room in it.
int pullDownInterior(const std::vector<MenuEntry>& entries) {
    int width = MINIMUM_PULL_DOWN_WIDTH;
    for (const MenuEntry& entry : entries) {
        // Two columns beyond the label leave room for the submenu mark and the blank before it. A
        // shortcut adds its width and one more: a label of 15 with "Ctrl-O" needs 15 + 2 + 6 + 1 =
        // 24.
        int needed = labelWidth(entry) + 2;
        if (entry.shortcut) needed += screen::displayWidth(shortcutText(*entry.shortcut)) + 1;
        width = std::max(width, needed);
    }
    return width;
}

// Searches depth first, so the first of several entries with the same shortcut wins. On success
// `path` holds the indices leading to the entry; on failure it is as it came in.
const MenuEntry* findShortcut(const std::vector<MenuEntry>& entries, KeyCode key,
                              std::vector<std::size_t>& path) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        // Skipping a disabled entry skips its submenu too, so nothing under it answers to a
        // shortcut.
        if (!entry.enabled || entry.isSeparator()) continue;
        path.push_back(i);
        // An entry without a shortcut never equals a key, and one that opens a menu is passed over
        // in favour of what lies inside it.
        if (entry.shortcut == key && !entry.opensMenu()) return &entry;
        if (const MenuEntry* found = findShortcut(entry.entries, key, path)) return found;
        path.pop_back();
    }
    return nullptr;
}

}  // namespace

MenuEntry::MenuEntry(std::string label_, std::function<void()> command_,
                     std::optional<KeyCode> shortcut_)
    : label(std::move(label_)), command(std::move(command_)), shortcut(shortcut_) {}

MenuEntry::MenuEntry(std::string label_, std::vector<MenuEntry> entries_)
    : label(std::move(label_)), entries(std::move(entries_)) {}

MenuEntry MenuEntry::separator() {
    // The typed empty function selects the constructor that takes a command rather than the one
    // that takes a list of entries.
    MenuEntry entry("", std::function<void()>{});
    entry.separatorLine = true;
    entry.enabled = false;
    return entry;
}

MenuEntry disabled(MenuEntry entry) {
    entry.enabled = false;
    return entry;
}

// Tries the forms in order: Alt with a letter, Ctrl with a letter, the key's own name, and "?"
// when it has none.
std::string shortcutText(KeyCode key) {
    if (const std::optional<char> letter = altLetter(key))
        return std::string("Alt-") + static_cast<char>(std::toupper(*letter));
    const std::uint8_t character = keyCharacter(key);
    // Control characters 1 to 26 map to A to Z, so 15 gives 'A' + 14, "Ctrl-O". Backspace, Tab and
    // Enter are kept out so that they go on to keyName(), and the round trip through
    // keyForCharacter() admits only the key which that character stands for.
    if (character >= 1 && character <= 26 && keyForCharacter(character) == key &&
        key != keys::BACKSPACE && key != keys::TAB && key != keys::ENTER)
        return std::string("Ctrl-") + static_cast<char>('A' + character - 1);
    if (std::optional<std::string> name = keyName(key)) return *name;
    return "?";
}

MenuBar::MenuBar(MenuBarOptions options) : options_(std::move(options)) {
    // Only the upper edge can be checked without a screen; layOut() deals with a row too far down.
    if (options_.row < 0)
        throw RectError("menu bar: row " + std::to_string(options_.row) + " is above the screen");
}

// Copies the options alone. The layers belong to the other bar, so the copy starts off the screen,
// with nothing open or chosen.
MenuBar::MenuBar(const MenuBar& other) : options_(other.options_) {}

MenuBar::MenuBar(MenuBar&& other) noexcept : options_(std::move(other.options_)) {
    // The new bar does not take over the other's place on its screen: the other's layers are
    // removed and this one must be shown anew. The entries are cleared because a moved-from vector
    // has no guaranteed content.
    other.release();
    other.options_.entries.clear();
}

MenuBar& MenuBar::operator=(const MenuBar& other) {
    // Without this test, assigning a bar to itself would take it off the screen, and in the move
    // version lose its entries as well.
    if (this != &other) {
        release();
        options_ = other.options_;
    }
    return *this;
}

MenuBar& MenuBar::operator=(MenuBar&& other) noexcept {
    if (this != &other) {
        release();
        options_ = std::move(other.options_);
        other.release();
        other.options_.entries.clear();
    }
    return *this;
}

MenuBar::~MenuBar() {
    // Removes the layers through the stored screen pointer, so a bar that is still shown must not
    // outlive its screen.
    release();
}

// Off the screen and back to its state before show(), the entries kept.
void MenuBar::release() {
    hide();
    barCurrent_ = 0;
    chosenPath_.reset();
    offsets_.clear();
    labelsInView_ = 0;
}

// An empty size while the bar is on no screen, so callers need no null test of their own.
Size MenuBar::screenSize() const {
    return screen_ != nullptr ? screen_->size() : Size{};
}

Rect MenuBar::rect() const {
    return {0, row_, screenSize().width, options_.framed ? 3 : 1};
}

// Each label's column from the bar's first, and how many fit on the screen.
void MenuBar::measureLabels() {
    // Unframed labels stand two columns apart and framed ones one. The room leaves out the first
    // and last column, which the frame occupies when there is one.
    const int gap = options_.framed ? 1 : 2;
    const int room = screenSize().width - 2;
    offsets_.clear();
    labelsInView_ = 0;
    int offset = 0;
    for (const MenuEntry& entry : options_.entries) {
        offsets_.push_back(offset);
        const int width = labelWidth(entry);
        // Counts a label only if every one before it was counted, so the labels in view are always
        // the first ones. With 12 columns, unframed, room is 10: labels of width 4 at offsets 0
        // and 6 end at 4 and 10, and both fit.
        if (offset + width <= room && labelsInView_ + 1 == offsets_.size()) ++labelsInView_;
        offset += width + gap;
    }
    // One offset more than there are labels: where a further label would start.
    offsets_.push_back(offset);
}

// In screen coordinates, for mouse hits and for placing the first pull-down. drawBar() works from
// the same offsets but within the bar's own layer, so a change to one needs the same change in the
// other.
Rect MenuBar::labelRect(std::size_t index) const {
    const int top = rect().row + (options_.framed ? 1 : 0);
    return {1 + offsets_[index], top, labelWidth(options_.entries[index]), 1};
}

bool MenuBar::takesMouseAt(Point cell) const {
    // While a pull-down is open the bar takes the mouse everywhere, so that a click outside can
    // close the menus.
    return shown() && (level() > 0 || rect().contains(cell));
}

// Depth 0 is the bar, depth 1 the first pull-down, and so on. This and current() call each other
// down to the bar: current(1) is the entry of current(0) that pullDowns_[0] highlights.
const std::vector<MenuEntry>& MenuBar::entriesOf(std::size_t depth) const {
    return depth == 0 ? options_.entries : current(depth - 1).entries;
}

// Unchecked: `depth` must not exceed level(), and the stored indices must still fit the entries.
const MenuEntry& MenuBar::current(std::size_t depth) const {
    const std::size_t index = depth == 0 ? barCurrent_ : pullDowns_[depth - 1].current;
    return entriesOf(depth)[index];
}

// Throws std::out_of_range for an index past the end as for an empty path. The entry may be
// changed through the reference, but nothing is measured or redrawn here; layOut() does that.
MenuEntry& MenuBar::entryAt(const std::vector<std::size_t>& path) {
    std::vector<MenuEntry>* entries = &options_.entries;
    MenuEntry* entry = nullptr;
    for (const std::size_t index : path) {
        entry = &entries->at(index);
        entries = &entry->entries;
    }
    if (entry == nullptr) throw std::out_of_range("menu bar: an empty path names no entry");
    return *entry;
}

// The first pull-down opens under its label, the ones further in beside the
// entry they belong to; each is narrowed and shortened to fit the screen with
// its shadow, then moved left or up as far as it must. Sizes of at least one
// cell keep every computation in range, on a screen of any size.
Rect MenuBar::pullDownRect(std::size_t depth) const {
    const Size screen = screenSize();
    const std::vector<MenuEntry>& shown = current(depth - 1).entries;
    // The two extra columns and rows are the frame. The limits of 3 below keep one cell inside it,
    // which the scrolling in highlightInPullDown() depends on.
    Rect rect{0, 0, pullDownInterior(shown) + 2, static_cast<int>(shown.size()) + 2};
    rect.width = std::max(3, std::min(rect.width, screen.width - SHADOW_WIDTH));
    // The first pull-down keeps the bar in sight where the screen leaves
    // room for three rows under it.
    const int underBar = screen.height - (this->rect().bottom() + 1) - SHADOW_HEIGHT;
    const int room = depth == 1 && underBar >= 3 ? underBar : screen.height - SHADOW_HEIGHT;
    rect.height = std::max(3, std::min(rect.height, room));
    if (depth == 1) {
        // One column left of the label, so that the frame stands there and the entries line up
        // under the label's first letter.
        rect.column = labelRect(barCurrent_).column - 1;
        rect.row = this->rect().bottom() + 1;
    } else {
        const PullDown& parent = pullDowns_[depth - 2];
        rect.column = parent.rect.right() + 1;
        // No room to the right for the menu and its shadow: it then overlaps its parent, four
        // columns in from the parent's left edge, instead of standing beside it.
        if (rect.right() + SHADOW_WIDTH >= screen.width) rect.column = parent.rect.column + 4;
        // The screen row of the parent's highlighted entry: past the parent's frame, then down by
        // the entry's place in the scrolled view.
        rect.row = parent.rect.row + 1 + static_cast<int>(parent.current - parent.top);
    }
    // The outer max wins when the screen is too small for both limits, so the position never goes
    // negative.
    rect.column = std::max(0, std::min(rect.column, screen.width - rect.width - SHADOW_WIDTH));
    rect.row = std::max(0, std::min(rect.row, screen.height - rect.height - SHADOW_HEIGHT));
    return rect;
}

void MenuBar::drawBar() {
    const Theme& theme = options_.theme;
    const Style style = theme.menuBar.style();
    Canvas canvas(screen_->surfaceOf(barLayer_));
    const Rect bar = canvas.bounds();
    if (options_.framed) {
        canvas.fill(bar.shrunk(1), cp437Cell(theme.menuBarFill, style));
        canvas.frame(bar, theme.menuBarFrame.style(), screen::FrameStyle::Single);
    } else {
        canvas.fill(bar, style);
    }
    const int labelRow = options_.framed ? 1 : 0;
    const int room = bar.width - 1;
    for (std::size_t i = 0; i < labelsInView_; ++i) {
        const Point at{1 + offsets_[i], labelRow};
        const bool highlighted = active_ && i == barCurrent_;
        if (highlighted) {
            // The classic highlight: the label and the cell after it, and the
            // cell before it too from the second label on (always, unframed).
            const int first = at.column - (i > 0 || !options_.framed ? 1 : 0);
            // `last` is inclusive. An unframed first label of width 4 starts at column 1, so
            // columns 0 to 5 are recoloured, 6 in all; the limit keeps the highlight out of the
            // bar's last column.
            const int last = std::min(at.column + labelWidth(options_.entries[i]), room - 1);
            canvas.recolour({first, labelRow, last - first + 1, 1}, theme.highlight.style());
        }
        drawLabel(canvas, at, markedLabel(options_.entries[i].label),
                  (highlighted ? theme.highlight : theme.menuBar).style(), room - at.column);
    }
}

void MenuBar::drawPullDown(std::size_t depth) {
    const Theme& theme = options_.theme;
    const PullDown& pullDown = pullDowns_[depth - 1];
    const std::vector<MenuEntry>& entries = entriesOf(depth);
    Canvas canvas(screen_->surfaceOf(pullDown.layer));
    const Rect box = canvas.bounds();
    const Style frameStyle = theme.pullDownFrame.style();
    canvas.frame(box, frameStyle, screen::FrameStyle::Single);
    const int width = box.width - 2;
    // The rows inside the frame; with `top` they select the slice of entries that is drawn. The
    // rest is reached by scrolling.
    const auto rows = static_cast<std::size_t>(box.height - 2);
    for (std::size_t line = 0; line < rows && pullDown.top + line < entries.size(); ++line) {
        const std::size_t index = pullDown.top + line;
        const MenuEntry& entry = entries[index];
        const int row = 1 + static_cast<int>(line);
        if (entry.isSeparator()) {
            canvas.fill({1, row, width, 1}, Cell("\xE2\x94\x80", 1, frameStyle));
            // The line's ends replace the frame's own cells on both sides, so the frame must be
            // drawn before the entries.
            canvas.set({0, row}, Cell("\xE2\x94\x9C", 1, frameStyle));
            canvas.set({box.width - 1, row}, Cell("\xE2\x94\xA4", 1, frameStyle));
            continue;
        }
        Style style = (entry.enabled ? theme.pullDown : options_.disabled).style();
        // The highlight overrides the disabled style, so a highlighted disabled entry looks like
        // any other highlighted one.
        if (index == pullDown.current) style = theme.highlight.style();
        canvas.fill({1, row, width, 1}, cp437Cell(theme.pullDownFill, style));
        int labelRoom = width;
        if (entry.opensMenu()) {
            canvas.text({width, row}, SUBMENU_MARK, style);
            labelRoom -= 2;
        } else if (entry.shortcut) {
            const std::string text = shortcutText(*entry.shortcut);
            const int textWidth = screen::displayWidth(text);
            // The shortcut is left out unless at least one column remains for the label. In 20
            // columns "Ctrl-O" takes columns 15 to 20 and leaves 13 for the label.
            if (textWidth + 2 <= labelRoom) {
                canvas.text({width + 1 - textWidth, row}, text, style);
                labelRoom -= textWidth + 1;
            }
        }
        // In a very narrow menu the submenu mark can use up all the room; the label still gets one
        // column.
        drawLabel(canvas, {1, row}, markedLabel(entry.label), style, std::max(1, labelRoom));
    }
}

void MenuBar::show(Screen& screen) {
    if (screen_ == &screen) return;
    hide();
    screen_ = &screen;
    // A placeholder size: layOut() moves the layer to its real rectangle once the row is known.
    // The bar is drawn but does not take the keys until activate().
    barLayer_ = screen.addLayer({0, 0, 1, 1});
    layOut();
}

void MenuBar::hide() {
    if (screen_ == nullptr) return;
    // The pull-downs' layers are removed through screen_, so this must come before the pointer is
    // cleared. The bar's index and the last choice survive hiding; release() is what resets them.
    closeAll();
    screen_->removeLayer(barLayer_);
    screen_ = nullptr;
    active_ = false;
}

// For use after the screen's size or the entries have changed. The row comes first because rect()
// reads it, then the measuring that drawBar() relies on.
void MenuBar::layOut() {
    if (screen_ == nullptr) return;
    const int height = options_.framed ? 3 : 1;
    // Keeps the whole bar on a low screen: row 24 on a screen of 20 rows becomes 19 unframed and
    // 17 framed. options_.row keeps the wish, so a taller screen brings the bar back down.
    row_ = std::max(0, std::min(options_.row, screenSize().height - height));
    screen_->moveLayer(barLayer_, rect());
    measureLabels();
    if (barCurrent_ >= labelsInView_) barCurrent_ = 0;
    if (labelsInView_ == 0) active_ = false;
    // The open pull-downs again, for the new size, on the same entries.
    std::vector<std::size_t> path = highlighted();
    closeAll();
    drawBar();
    if (!active_) return;
    // path[0] is the bar's own index, so the pull-downs start at 1. Each open() uses the highlight
    // set in the round before: a path of {2, 3, 0} opens the menu of label 2, then the one of its
    // entry 3.
    for (std::size_t depth = 1; depth < path.size(); ++depth) {
        open();
        highlightInPullDown(path[depth]);
    }
}

// Gives the bar the keys with no menu open. An index outside the labels in view falls back to the
// first, and a bar that shows no label cannot be activated.
void MenuBar::activate(std::size_t label) {
    if (screen_ == nullptr || labelsInView_ == 0) return;
    closeAll();
    active_ = true;
    barCurrent_ = label < labelsInView_ ? label : 0;
    drawBar();
}

void MenuBar::deactivate() {
    closeAll();
    if (!active_) return;
    active_ = false;
    if (screen_ != nullptr) drawBar();
}

// The choice is kept as indices and looked up at each call, so it does not dangle when entries are
// replaced; a path that no longer fits gives null. The pointer itself lasts only as long as the
// entries do.
const MenuEntry* MenuBar::chosen() const {
    if (!chosenPath_) return nullptr;
    const std::vector<MenuEntry>* entries = &options_.entries;
    const MenuEntry* entry = nullptr;
    for (const std::size_t index : *chosenPath_) {
        if (index >= entries->size()) return nullptr;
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

// The bar's index followed by one for each open pull-down, outermost first: the same kind of path
// that entryAt() and chosen() follow.
std::vector<std::size_t> MenuBar::highlighted() const {
    std::vector<std::size_t> path{barCurrent_};
    for (const PullDown& pullDown : pullDowns_)
        path.push_back(pullDown.current);
    return path;
}

void MenuBar::open() {
    // Both the rectangle and the entries are worked out before the push, while level() still names
    // the parent. The reference stays valid across it because it points into the options, not into
    // pullDowns_.
    const Rect rect = pullDownRect(level() + 1);
    const screen::Shadow shadow{.style = options_.theme.shadow.style()};
    const std::vector<MenuEntry>& entries = current(level()).entries;
    pullDowns_.push_back({firstChoosable(entries), 0, rect, screen_->addLayer(rect, shadow)});
    drawPullDown(level());
}

void MenuBar::closeInnermost() {
    // The layer is named only in the record, so it must be removed before the record goes. At
    // least one pull-down must be open.
    screen_->removeLayer(pullDowns_.back().layer);
    pullDowns_.pop_back();
}

void MenuBar::closeAll() {
    while (!pullDowns_.empty())
        closeInnermost();
}

// Takes an open menu along: if one was open, the next label's menu opens too, while a label
// without one is only highlighted. It wraps among the labels in view, of which there must be at
// least one.
void MenuBar::moveOnBar(int step) {
    const bool reopen = level() > 0;
    closeAll();
    barCurrent_ = stepped(barCurrent_, step, labelsInView_);
    drawBar();
    if (reopen && current(0).opensMenu()) open();
}

// Keeps the highlighted entry in view, scrolling the pull-down as it must.
void MenuBar::highlightInPullDown(std::size_t index) {
    PullDown& pullDown = pullDowns_.back();
    pullDown.current = index;
    const auto rows = static_cast<std::size_t>(pullDown.rect.height - 2);
    if (index < pullDown.top) pullDown.top = index;
    // Scrolls just far enough to make the entry the last row: with 5 rows and top 0, index 7 gives
    // top 3 and shows entries 3 to 7.
    if (index >= pullDown.top + rows) pullDown.top = index + 1 - rows;
    drawPullDown(level());
}

void MenuBar::moveInPullDown(int step) {
    highlightInPullDown(steppedOverSeparators(entriesOf(level()), pullDowns_.back().current, step));
}

// Acts on the innermost highlighted entry, on the bar or in a pull-down. The command may run in
// here, so callers return straight afterwards.
void MenuBar::enter() {
    const MenuEntry& entry = current(level());
    if (!entry.enabled) return;
    if (entry.opensMenu()) {
        open();
    } else {
        choose();
    }
}

// The menus close and the bar gives the keys back before the command runs,
// and nothing of the bar is touched after it: a command may throw, hide the
// bar or assign another bar to this one.
void MenuBar::choose() {
    chosenPath_ = highlighted();
    // A copy, since a command that assigns to this bar would otherwise destroy the function it is
    // running in. It is fetched before deactivate(), which discards the indices that current()
    // needs.
    const std::function<void()> command = current(level()).command;
    deactivate();
    if (command) command();
}

// Looks in the innermost menu only and takes the first match. `letter` must be lower case, as
// letter() returns it. A disabled match is highlighted and still reported as found, though enter()
// does nothing with it.
bool MenuBar::pickByLetter(char letter) {
    const std::vector<MenuEntry>& entries = entriesOf(level());
    // Labels that do not fit on the bar cannot be picked, since activate() would turn their index
    // into the first label.
    const std::size_t count = level() == 0 ? labelsInView_ : entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!choosable(entries[i]) || markedLabel(entries[i].label).letter() != letter) continue;
        if (level() == 0) {
            activate(i);
        } else {
            highlightInPullDown(i);
        }
        enter();
        return true;
    }
    return false;
}

// Runs a command without opening or drawing anything. An entry found with no command still uses up
// the key; a key that matches nothing is left to others.
bool MenuBar::runShortcut(KeyCode key) {
    std::vector<std::size_t> path;
    const MenuEntry* entry = findShortcut(options_.entries, key, path);
    if (entry == nullptr) return false;
    chosenPath_ = path;
    const std::function<void()> command = entry->command;
    if (command) command();
    return true;
}

bool MenuBar::handleKeyOnBar(KeyCode key) {
    if (key == keys::LEFT || key == keys::RIGHT) {
        moveOnBar(key == keys::LEFT ? -1 : 1);
    } else if (key == keys::DOWN || key == keys::ENTER) {
        enter();
    } else if (key == keys::ESC || key == keys::F10) {
        deactivate();
    }
    // An active bar uses up every key, even those it does nothing with, so none reaches what lies
    // behind it.
    return true;
}

bool MenuBar::handleKeyInPullDown(KeyCode key) {
    if (key == keys::UP || key == keys::DOWN) {
        moveInPullDown(key == keys::UP ? -1 : 1);
    } else if (key == keys::ENTER) {
        enter();
    } else if (key == keys::RIGHT) {
        // Right enters a submenu where there is one; otherwise it moves along the bar, but only
        // from the first pull-down. Deeper in, it does nothing.
        if (current(level()).opensMenu()) {
            enter();
        } else if (level() == 1) {
            moveOnBar(1);
        }
    } else if (key == keys::LEFT) {
        if (level() > 1) {
            closeInnermost();
        } else {
            moveOnBar(-1);
        }
    } else if (key == keys::ESC) {
        // Goes back one level. From the first pull-down that leaves the bar active with its label
        // highlighted, whereas F10 gives up the keys altogether.
        closeInnermost();
    } else if (key == keys::F10) {
        deactivate();
    }
    return true;
}

bool MenuBar::handleKey(KeyCode key) {
    if (!active_) {
        if (key == keys::F10) {
            activate();
            return true;
        }
        if (const std::optional<char> letter = altLetter(key)) return pickByLetter(*letter);
        return runShortcut(key);
    }
    const std::optional<char> alt = altLetter(key);
    const auto character = static_cast<char>(std::tolower(keyCharacter(key)));
    // Bytes from 0x80 up fail this test whether char is signed or not, so only printable ASCII
    // picks by letter.
    if (alt || (character > ' ' && character < 0x7F)) {
        // A letter picks in the innermost menu; Alt with a letter no entry
        // there has opens that label's pull-down from anywhere.
        if (alt && level() > 0 && pickByLetter(*alt)) return true;
        // With the pull-downs closed, level() is 0 and the next search runs over the bar's labels.
        // If none matches, the menus stay closed and the bar stays active.
        if (alt) closeAll();
        pickByLetter(alt ? *alt : character);
        return true;
    }
    return level() == 0 ? handleKeyOnBar(key) : handleKeyInPullDown(key);
}

// Returns false only when the cell lies outside every open pull-down. The innermost is tried first
// because it was added last and may cover its parents.
bool MenuBar::clickInPullDowns(Point cell) {
    for (std::size_t depth = level(); depth > 0; --depth) {
        const Rect rect = pullDowns_[depth - 1].rect;
        if (!rect.contains(cell)) continue;
        const Rect interior = rect.shrunk(1);
        if (!interior.contains(cell)) return true;
        // A click in an outer menu drops those further in, so that back() and level() refer to the
        // menu that was clicked.
        while (level() > depth)
            closeInnermost();
        // The clicked row plus the scroll offset: the third row inside a menu scrolled to top 3 is
        // entry 5.
        const std::size_t index =
            pullDowns_.back().top + static_cast<std::size_t>(cell.row - interior.row);
        const std::vector<MenuEntry>& entries = entriesOf(level());
        if (index >= entries.size() || !choosable(entries[index])) return true;
        highlightInPullDown(index);
        enter();
        return true;
    }
    return false;
}

bool MenuBar::handleMouse(const MouseEvent& mouse) {
    using Kind = MouseEvent::Kind;
    const Point cell{mouse.column, mouse.row};
    if (!takesMouseAt(cell)) {
        // A click elsewhere while the bar has the keys gives them back, and
        // goes on to what lies there.
        if (mouse.kind == Kind::LeftClick || mouse.kind == Kind::RightClick) deactivate();
        return false;
    }
    if (mouse.kind == Kind::RightClick) {
        if (level() > 0) {
            closeInnermost();
        } else {
            deactivate();
        }
        return true;
    }
    // The wheel moves the highlight by one entry or label and is used up even over an inactive
    // bar, where it moves nothing.
    if (mouse.kind == Kind::WheelUp || mouse.kind == Kind::WheelDown) {
        const int step = mouse.kind == Kind::WheelUp ? -1 : 1;
        if (level() > 0) {
            moveInPullDown(step);
        } else if (active_) {
            moveOnBar(step);
        }
        return true;
    }
    if (clickInPullDowns(cell)) return true;
    for (std::size_t i = 0; i < labelsInView_; ++i) {
        if (!labelRect(i).contains(cell)) continue;
        // Closes any open menu before the label is entered, so clicking the label of an open menu
        // opens it afresh.
        activate(i);
        enter();
        return true;
    }
    // On the bar between labels, or outside every pull-down: the menus close
    // and the keys go back.
    if (level() > 0) deactivate();
    return true;
}

// The return value tells the caller whether the event was used up; false means it may go on to
// something else.
bool MenuBar::handle(const InputEvent& input) {
    if (screen_ == nullptr) return false;
    if (const MouseEvent* mouse = mouseEventOf(input)) return handleMouse(*mouse);
    if (const KeyCode* key = std::get_if<KeyCode>(&input)) return handleKey(*key);
    return false;
}

}  // namespace tui::ui
