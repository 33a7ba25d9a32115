// A list box: a title over a scrolling list of entries, one of them chosen,
// and a table, a list box whose entries are rows of cells shown in aligned
// columns (by display width).
//
// Up and Down move the choice by one, PgUp and PgDn by the rows in view
// (stopping at the ends), Home and End to the ends, the wheel as Up and Down,
// and a click picks the entry under it; Enter, or a second click on the same
// entry within DOUBLE_CLICK, activates it. The list scrolls to keep the
// choice in view; a column on the right shows with arrows where more entries
// lie. Entries may be set, inserted and removed while the list is shown; an
// entry wider than the list is cut with "…". Given more rows than it asked
// for (a layout that fills), it shows more entries.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/ui/widget.h>

namespace tui::ui {

inline constexpr std::chrono::milliseconds DOUBLE_CLICK{500};

struct ListBoxOptions {
    std::string title{};  // UTF-8; none takes no row
    std::vector<std::string> entries{};
    int rows = 5;   // entries in view
    int width = 0;  // the entries' columns: the widest entry's when 0
    std::size_t chosen = 0;
    // After the choice moved, with the new choice.
    std::function<void(std::size_t chosen)> onChange{};
    // Enter, or a double click, on an entry.
    std::function<void(std::size_t chosen)> onActivate{};
};

class ListBox : public Widget {
  public:
    // Throws std::invalid_argument for fewer than one row or `chosen` past
    // the entries (an empty list has nothing chosen); any text is shown
    // (cleaned).
    explicit ListBox(ListBoxOptions options);

    // The chosen entry; none for an empty list.
    std::optional<std::size_t> chosen() const;
    std::string chosenEntry() const;
    // The first entry in view.
    std::size_t top() const { return top_; }
    std::size_t size() const { return entries_.size(); }
    const std::string& entry(std::size_t index) const { return entries_.at(index); }
    void choose(std::size_t index);

    // The entries changed while shown: the choice stays on the same entry
    // where it can (or the nearest one left) and onChange is not called.
    void setEntries(std::vector<std::string> entries);
    void setEntry(std::size_t index, std::string_view utf8);
    void insert(std::size_t index, std::string_view utf8);
    void remove(std::size_t index);

    void draw(Canvas& canvas, const Theme& theme) const override;
    bool handle(const InputEvent& input) override;
    void tick(TimePoint now) override { now_ = now; }

  protected:
    // How an entry is drawn in its row of `width` columns.
    virtual void drawEntry(Canvas& canvas, int row, std::size_t index, Style style,
                           int width) const;
    void resized() override { keepChoiceInView(); }
    int firstEntryRow() const { return title_.empty() ? 0 : 1; }
    int rowsInView() const;
    int entryWidth() const { return std::max(bounds().width - 1, 1); }

  private:
    bool handleKey(KeyCode key);
    bool handleMouse(const MouseEvent& mouse);
    void moveBy(long step);
    void keepChoiceInView();
    void activate();

    std::string title_;
    std::vector<std::string> entries_;  // clean UTF-8
    std::size_t chosen_;
    std::size_t top_ = 0;
    std::function<void(std::size_t)> onChange_;
    std::function<void(std::size_t)> onActivate_;
    TimePoint now_{};
    std::optional<std::pair<std::size_t, TimePoint>> lastClick_;
};

struct TableColumn {
    std::string title{};  // UTF-8, on the title row
    int width = 0;        // columns; 0: the widest cell's (or the title's)
};

struct TableOptions {
    std::vector<TableColumn> columns{};
    std::vector<std::vector<std::string>> rows{};
    int visibleRows = 5;
    int gap = 1;  // blank columns between columns
    std::size_t chosen = 0;
    std::function<void(std::size_t chosen)> onChange{};
    std::function<void(std::size_t chosen)> onActivate{};
};

class Table : public ListBox {
  public:
    // Throws std::invalid_argument without columns, for fewer than one row in
    // view or `chosen` past the rows; any text is shown (cleaned). A row with
    // fewer cells than columns shows blanks, extra cells are not shown.
    explicit Table(TableOptions options);

    const std::vector<std::string>& row(std::size_t index) const { return cells_.at(index); }
    void setRows(std::vector<std::vector<std::string>> rows);
    void setRow(std::size_t index, std::vector<std::string> cells);
    void insertRow(std::size_t index, std::vector<std::string> cells);
    void removeRow(std::size_t index);
    // Where each column starts, in the table's columns; the last one takes
    // what is left of the width.
    std::vector<int> columnStarts() const;

  protected:
    void drawEntry(Canvas& canvas, int row, std::size_t index, Style style,
                   int width) const override;

  private:
    std::vector<TableColumn> columns_;
    std::vector<std::vector<std::string>> cells_;
    int gap_;
};

}  // namespace tui::ui
