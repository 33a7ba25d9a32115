/*
 * Shows a scrolling list with one chosen entry, and a table built on it. Keys, wheel and clicks
 * end in choose, which moves the choice, scrolls it into view and reports a real change through
 * onChange; Enter and a double click go through activate. Edits to the entries adjust the choice
 * and the scroll position themselves, without calling onChange. The table passes its first cells
 * to the list as entries and keeps the full rows beside them, so both must change together and at
 * the same index.
 */
#include <algorithm>
#include <stdexcept>

#include <tui/screen/text.h>
#include <tui/ui/list_box.h>

namespace tui::ui {

namespace {

constexpr std::string_view MORE_ABOVE = "\u2191";
constexpr std::string_view MORE_BELOW = "\u2193";

// Returns its argument so that the check can run inside an initialiser. An empty list accepts
// whatever chosen index is given, as there is nothing to compare it with.
const ListBoxOptions& checked(const ListBoxOptions& options) {
    if (options.rows < 1) throw std::invalid_argument("a list box shows at least one row");
    if (!options.entries.empty() && options.chosen >= options.entries.size())
        throw std::invalid_argument("the chosen list entry is not one of the entries");
    return options;
}

std::vector<std::string> cleaned(std::vector<std::string> texts) {
    for (std::string& text : texts)
        text = screen::cleanText(text);
    return texts;
}

// The title also covers the arrow column, hence the 1 taken off: a title 12 wide needs entries of
// 11. A positive width is widened for the title but not for long entries; with 0 or less, the
// widest entry counts as well.
int entryWidthFor(const ListBoxOptions& options, const std::vector<std::string>& entries,
                  const std::string& title) {
    int width = std::max({options.width, screen::displayWidth(title) - 1, 1});
    if (options.width <= 0) {
        for (const std::string& entry : entries)
            width = std::max(width, screen::displayWidth(entry));
    }
    return width;
}

}  // namespace

// The check sits in the title's initialiser to run while options.entries is still filled. Members
// are initialised in the order of their declaration, so the title must be declared before the
// entries, which are moved out of the options.
ListBox::ListBox(ListBoxOptions options)
    : Widget({0, 0}),
      title_(screen::cleanText(checked(options).title)),
      entries_(cleaned(std::move(options.entries))),
      chosen_(options.chosen),
      onChange_(std::move(options.onChange)),
      onActivate_(std::move(options.onActivate)) {
    // The entries and the column of arrows right of them, under the title.
    resize({entryWidthFor(options, entries_, title_) + 1, firstEntryRow() + options.rows});
    markLaidOut();
    // Needs the size set above, since the number of visible rows comes from the bounds.
    keepChoiceInView();
}

// Taken from the current bounds, not from the requested rows, so it follows a resize. At least 1
// is returned even when the title leaves no room, which paging and scrolling rely on.
int ListBox::rowsInView() const {
    return std::max(bounds().height - firstEntryRow(), 1);
}

std::optional<std::size_t> ListBox::chosen() const {
    if (entries_.empty()) return std::nullopt;
    return chosen_;
}

std::string ListBox::chosenEntry() const {
    return entries_.empty() ? std::string() : entries_[chosen_];
}

// Scrolls no further than needed: with 10 entries, 4 rows and top 0, choosing entry 6 makes entry
// 3 the top one, so that the choice is on the last row.
void ListBox::keepChoiceInView() {
    const auto rows = static_cast<std::size_t>(rowsInView());
    if (chosen_ < top_) top_ = chosen_;
    if (chosen_ >= top_ + rows) top_ = chosen_ + 1 - rows;
    // No blank rows below the last entry while earlier ones are out of view.
    const std::size_t lastTop = entries_.size() > rows ? entries_.size() - rows : 0;
    top_ = std::min(top_, lastTop);
}

// An index past the end is ignored. The callback comes last, when choice and scroll position are
// already settled, so it reads the new state; choosing the same entry again doesn't call it.
void ListBox::choose(std::size_t index) {
    if (index >= entries_.size()) return;
    const std::size_t oldTop = top_;
    const bool moved = index != chosen_;
    chosen_ = index;
    keepChoiceInView();
    if (moved || top_ != oldTop) invalidate();
    if (moved && onChange_) onChange_(chosen_);
}

// The choice is kept by position, not by text: 7 becomes 4 when five entries remain. The
// remembered click is dropped, because its index may now mean another entry.
void ListBox::setEntries(std::vector<std::string> entries) {
    entries_ = cleaned(std::move(entries));
    chosen_ = entries_.empty() ? 0 : std::min(chosen_, entries_.size() - 1);
    lastClick_.reset();
    keepChoiceInView();
    invalidate();
}

void ListBox::setEntry(std::size_t index, std::string_view utf8) {
    // An index out of range throws here. Positions don't shift, so choice, scroll position and
    // remembered click stay valid.
    entries_.at(index) = screen::cleanText(utf8);
    invalidate();
}

// An index past the end appends.
void ListBox::insert(std::size_t index, std::string_view utf8) {
    index = std::min(index, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), screen::cleanText(utf8));
    // The choice stays on the same entry: with entry 2 chosen, inserting at 2 makes it 3. The
    // first entry put into an empty list is the exception and becomes the choice at 0.
    if (entries_.size() > 1 && index <= chosen_) ++chosen_;
    lastClick_.reset();
    keepChoiceInView();
    invalidate();
}

void ListBox::remove(std::size_t index) {
    if (index >= entries_.size()) throw std::out_of_range("no list entry " + std::to_string(index));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing an entry above the choice moves the index along with its entry. Removing the chosen
    // one leaves the index on its successor, or on the new last entry if there is none: with 4
    // chosen of five, it becomes 3.
    if (index < chosen_ || (chosen_ == entries_.size() && chosen_ > 0)) --chosen_;
    lastClick_.reset();
    keepChoiceInView();
    invalidate();
}

// Steps past either end stop there: from 3 in a list of five, a page of 4 leads to 4. The
// arithmetic is signed because the unsigned index would wrap below 0.
void ListBox::moveBy(long step) {
    if (entries_.empty()) return;
    const long last = static_cast<long>(entries_.size()) - 1;
    choose(static_cast<std::size_t>(std::clamp(static_cast<long>(chosen_) + step, 0L, last)));
}

void ListBox::activate() {
    if (!entries_.empty() && onActivate_) onActivate_(chosen_);
}

void ListBox::drawEntry(Canvas& canvas, int row, std::size_t index, Style style, int width) const {
    canvas.textInWidth({0, row}, index < entries_.size() ? entries_[index] : "", style, width);
}

void ListBox::draw(Canvas& canvas, const Theme& theme) const {
    const int width = entryWidth();
    if (!title_.empty()) canvas.textInWidth({0, 0}, title_, theme.dialog.style(), width + 1);
    const auto rows = static_cast<std::size_t>(rowsInView());
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t index = top_ + r;
        const int row = firstEntryRow() + static_cast<int>(r);
        // The size test matters for an empty list, where the stored choice is 0 and the first
        // blank row would otherwise be highlighted.
        const bool isChosen = index == chosen_ && index < entries_.size();
        const Colours colours =
            isChosen ? (focused() ? theme.listChosenFocused : theme.listChosen) : theme.list;
        drawEntry(canvas, row, index, colours.style(), width);
        std::string_view arrow = " ";
        if (r == 0 && top_ > 0) arrow = MORE_ABOVE;
        // Tested after the upper arrow, so in a list one row high the lower arrow wins when
        // entries are hidden on both sides.
        if (r + 1 == rows && top_ + rows < entries_.size()) arrow = MORE_BELOW;
        canvas.textInWidth({width, row}, arrow, theme.list.style(), 1);
    }
}

// The result says whether the key was used. An empty list uses none, and Enter is refused while no
// activation callback is set; movement keys count as used even at the end of the list.
bool ListBox::handleKey(KeyCode key) {
    if (entries_.empty()) return false;
    const long page = rowsInView();
    if (keyCharacter(key) == keys::ENTER_CHARACTER) {
        if (!onActivate_) return false;
        activate();
        return true;
    }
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
            choose(0);
            return true;
        case keys::END:
            choose(entries_.size() - 1);
            return true;
        default:
            return false;
    }
}

bool ListBox::handleMouse(const MouseEvent& mouse) {
    using Kind = MouseEvent::Kind;
    if (mouse.kind == Kind::WheelUp || mouse.kind == Kind::WheelDown) {
        moveBy(mouse.kind == Kind::WheelUp ? -1 : 1);
        return true;
    }
    if (mouse.kind != Kind::LeftClick) return false;
    const Point cell = relative(mouse);
    const int row = cell.row - firstEntryRow();
    // A click on the title is used up without effect, as is one on a blank row further down.
    if (row < 0) return true;
    if (cell.column == entryWidth()) {
        // The arrows step through the list.
        if (row == 0) moveBy(-1);
        if (row == rowsInView() - 1) moveBy(1);
        return true;
    }
    const std::size_t index = top_ + static_cast<std::size_t>(row);
    if (index >= entries_.size()) return true;
    // Decided before choose, whose callback may edit the list and so clear the remembered click. A
    // clock that has gone backwards doesn't make a double click.
    const bool second = lastClick_ && lastClick_->first == index && now_ >= lastClick_->second &&
                        now_ - lastClick_->second <= DOUBLE_CLICK;
    choose(index);
    if (second) {
        // Forgotten before activating, so a third quick click starts a new pair instead of
        // activating again.
        lastClick_.reset();
        activate();
    } else {
        lastClick_.emplace(index, now_);
    }
    return true;
}

bool ListBox::handle(const InputEvent& input) {
    if (const MouseEvent* mouse = mouseEventOf(input)) return handleMouse(*mouse);
    const std::optional<KeyCode> key = keyOf(input);
    return key && handleKey(*key);
}

// --- Table ---------------------------------------------------------------------

namespace {

const TableOptions& checked(const TableOptions& options) {
    if (options.columns.empty()) throw std::invalid_argument("a table needs columns");
    if (options.visibleRows < 1) throw std::invalid_argument("a table shows at least one row");
    if (!options.rows.empty() && options.chosen >= options.rows.size())
        throw std::invalid_argument("the chosen table row is not one of the rows");
    return options;
}

std::vector<std::vector<std::string>> cleanedRows(std::vector<std::vector<std::string>> rows) {
    for (std::vector<std::string>& cells : rows)
        cells = cleaned(std::move(cells));
    return rows;
}

std::string firstCell(const std::vector<std::string>& cells) {
    return cells.empty() ? std::string() : cells.front();
}

// A row without cells still yields an empty entry, which keeps list indices equal to row indices.
std::vector<std::string> firstCells(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> firsts;
    firsts.reserve(rows.size());
    for (const std::vector<std::string>& cells : rows)
        firsts.push_back(firstCell(cells));
    return firsts;
}

// Every column as wide as asked, or as its widest cell or title.
std::vector<TableColumn> measured(std::vector<TableColumn> columns,
                                  const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c].title = screen::cleanText(columns[c].title);
        if (columns[c].width > 0) continue;
        int width = std::max(screen::displayWidth(columns[c].title), 1);
        for (const std::vector<std::string>& cells : rows) {
            // Rows may have fewer cells than there are columns; the absent ones don't affect the
            // width.
            if (c < cells.size()) width = std::max(width, screen::displayWidth(cells[c]));
        }
        columns[c].width = width;
    }
    return columns;
}

bool hasTitles(const std::vector<TableColumn>& columns) {
    return std::any_of(columns.begin(), columns.end(),
                       [](const TableColumn& column) { return !column.title.empty(); });
}

std::string titleRow(const std::vector<TableColumn>& columns, int gap) {
    // Without any column title the result is empty, and the list then draws no title.
    if (!hasTitles(columns)) return {};
    std::string title;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string cut = screen::fitToWidth(columns[c].title, columns[c].width);
        title += cut;
        if (c + 1 == columns.size()) break;
        // Pads up to the next column's start: a title 4 wide in a column of 8 with a gap of 2 gets
        // 6 blanks, so the next title begins at 10.
        const int pad = columns[c].width - screen::displayWidth(cut) + gap;
        title.append(static_cast<std::size_t>(std::max(pad, 0)), ' ');
    }
    return title;
}

// The loop adds a gap after every column, and the last one is taken off again: widths 8 and 5 with
// a gap of 2 give 15.
int widthOf(const std::vector<TableColumn>& columns, int gap) {
    int width = 0;
    for (const TableColumn& column : columns)
        width += column.width + gap;
    return width - gap;
}

}  // namespace

// The list base is built first and works on copies of the columns and rows, so both are still
// there for the members. Columns are measured against the rows before these are moved away, which
// needs columns_ to be declared before cells_.
Table::Table(TableOptions options)
    : ListBox({.title = titleRow(measured(checked(options).columns, options.rows), options.gap),
               .entries = firstCells(options.rows),
               .rows = options.visibleRows,
               .width = widthOf(measured(options.columns, options.rows), std::max(options.gap, 0)),
               .chosen = options.chosen,
               .onChange = std::move(options.onChange),
               .onActivate = std::move(options.onActivate)}),
      columns_(measured(std::move(options.columns), options.rows)),
      cells_(cleanedRows(std::move(options.rows))),
      gap_(std::max(options.gap, 0)) {}

// Column widths stay as measured at construction; longer new cells are fitted to the old widths
// when drawn.
void Table::setRows(std::vector<std::vector<std::string>> rows) {
    cells_ = cleanedRows(std::move(rows));
    setEntries(firstCells(cells_));
}

// A bad index throws at the first access, before the list's entry is touched.
void Table::setRow(std::size_t index, std::vector<std::string> cells) {
    cells_.at(index) = cleaned(std::move(cells));
    setEntry(index, firstCell(cells_[index]));
}

void Table::insertRow(std::size_t index, std::vector<std::string> cells) {
    // Limited here as well as in the list, because the stored row is read back at this index just
    // below.
    index = std::min(index, cells_.size());
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(index), cleaned(std::move(cells)));
    insert(index, firstCell(cells_[index]));
}

void Table::removeRow(std::size_t index) {
    // Checked before erasing, so that a bad index leaves rows and entries equally long.
    if (index >= cells_.size()) throw std::out_of_range("no table row " + std::to_string(index));
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
    remove(index);
}

std::vector<int> Table::columnStarts() const {
    std::vector<int> starts;
    int start = 0;
    for (const TableColumn& column : columns_) {
        starts.push_back(start);
        start += column.width + gap_;
    }
    return starts;
}

void Table::drawEntry(Canvas& canvas, int row, std::size_t index, Style style, int width) const {
    // Fills the whole row first, so that gaps, absent cells and blank rows below the last one
    // carry the row's style too.
    canvas.fill(Rect{0, row, width, 1}, style);
    if (index >= cells_.size()) return;
    const std::vector<int> starts = columnStarts();
    const std::vector<std::string>& cells = cells_[index];
    for (std::size_t c = 0; c < columns_.size() && c < cells.size(); ++c) {
        if (starts[c] >= width) break;
        const bool last = c + 1 == columns_.size();
        // The last column takes the rest of the row: starting at 10 in a width of 20 it gets 10
        // cells, even if it was measured at 5. Earlier columns keep their width unless the row
        // ends sooner.
        const int room = std::min(last ? width - starts[c] : columns_[c].width, width - starts[c]);
        canvas.textInWidth({starts[c], row}, cells[c], style, room);
    }
}

}  // namespace tui::ui
