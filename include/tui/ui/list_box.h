// A list box: a title over a scrolling list of strings, one of them chosen.
// Up and Down move the choice by one, PgUp and PgDn by the rows in view
// (stopping at the ends), Home and End to the ends, the wheel as Up and Down,
// and a click picks the entry under it. The list scrolls to keep the choice
// in view; a column on the right shows with arrows where more entries lie.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/ui/widget.h>

namespace tui::ui {

struct ListBoxOptions {
    std::string title{};  // UTF-8; none takes no row
    std::vector<std::string> entries{};
    int rows = 5;   // entries in view
    int width = 0;  // the entries' cells: the longest entry's when 0
    std::size_t chosen = 0;
    std::function<void(std::size_t chosen)> onChange{};
};

class ListBox : public Widget {
  public:
    // Throws std::invalid_argument for fewer than one row or `chosen` past
    // the entries (an empty list has nothing chosen).
    explicit ListBox(ListBoxOptions options);

    // The chosen entry; none for an empty list.
    std::optional<std::size_t> chosen() const;
    std::string chosenEntry() const;
    // The first entry in view.
    std::size_t top() const { return top_; }
    void choose(std::size_t index);

    void draw(const Theme& theme) const override;
    bool handle(const InputEvent& input) override;

  private:
    bool handleKey(KeyCode key);
    bool handleMouse(const MouseEvent& mouse);
    void moveBy(long step);
    int firstEntryRow() const { return title_.empty() ? 0 : 1; }

    std::string title_;
    std::vector<std::string> entries_;  // UTF-8
    std::vector<std::string> shown_;    // code page 437
    int rows_;
    int entryWidth_;
    std::size_t chosen_;
    std::size_t top_ = 0;
    std::function<void(std::size_t)> onChange_;
};

}  // namespace tui::ui
