// A grid of cells of any size: what a program draws on and what a backend
// shows. Writing keeps wide characters whole: a wide cell that no longer
// fits, or whose other half is overwritten, becomes blanks in its style, so
// no row ever holds half a wide character.
#pragma once

#include <span>
#include <vector>

#include <tui/screen/cell.h>
#include <tui/screen/geometry.h>

namespace tui::screen {

class Surface {
  public:
    // The most columns and rows a surface takes; larger sizes are cut to it.
    static constexpr Size LARGEST{2000, 1000};

    explicit Surface(Size size = {80, 25}, Style blank = {});

    Size size() const { return size_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    // The cell there; a point off the surface reads as a blank.
    const Cell& at(Point cell) const;
    // Writes a cell (a wide one covers the cell on its right with its
    // continuation); points off the surface are ignored.
    void set(Point cell, const Cell& value);
    // The cell keeps its character and takes the style (a wide character's
    // halves each have their own); points off the surface are ignored.
    void setStyle(Point cell, Style style);
    // Every cell of the rectangle's part on the surface becomes the cell.
    void fill(const Rect& rect, const Cell& value);
    // A row's cells, left to right; empty for a row off the surface.
    std::span<const Cell> row(int row) const;
    // A new size: the cells both sizes hold stay, the others are blanks.
    void resize(Size size);
    // A new size with every cell a blank; the storage is kept when it is
    // large enough, so a surface used again allocates nothing.
    void reset(Size size);
    // Counts every change, so that a backend can tell cheaply whether it has
    // anything to show.
    std::uint64_t generation() const { return generation_; }

    bool operator==(const Surface& other) const {
        return size_ == other.size_ && cells_ == other.cells_;
    }

  private:
    std::size_t indexOf(Point cell) const {
        return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(size_.width) +
               static_cast<std::size_t>(cell.column);
    }
    Cell& cellAt(Point cell) { return cells_[indexOf(cell)]; }
    void breakWideAt(Point cell);
    void fillNarrowRow(int row, int first, int last, const Cell& value);

    Size size_;
    Style blankStyle_;
    std::vector<Cell> cells_;
    std::uint64_t generation_ = 0;
};

}  // namespace tui::screen
