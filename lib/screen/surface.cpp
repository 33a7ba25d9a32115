#include <algorithm>
#include <cstring>
#include <type_traits>

#include <tui/screen/surface.h>

namespace tui::screen {

namespace {

Size cutToLargest(Size size) {
    return {std::clamp(size.width, 0, Surface::LARGEST.width),
            std::clamp(size.height, 0, Surface::LARGEST.height)};
}

const Cell OFF_SURFACE{};

static_assert(std::is_trivially_copyable_v<Cell>);

// Every cell becomes the value, copied in doubling blocks: cells are 41 bytes,
// and element by element stores of that odd size run several times slower
// than a few block copies.
void fillCells(std::span<Cell> cells, const Cell& value) {
    if (cells.empty()) return;
    cells[0] = value;
    for (std::size_t done = 1; done < cells.size();) {
        const std::size_t block = std::min(done, cells.size() - done);
        std::memcpy(cells.data() + done, cells.data(), block * sizeof(Cell));
        done += block;
    }
}

}  // namespace

Surface::Surface(Size size, Style blank)
    : size_(cutToLargest(size)),
      blankStyle_(blank),
      cells_(static_cast<std::size_t>(size_.width) * size_.height) {
    fillCells(cells_, Cell::blank(blank));
}

const Cell& Surface::at(Point cell) const {
    if (!bounds().contains(cell)) return OFF_SURFACE;
    return cells_[indexOf(cell)];
}

// The cell is about to be overwritten: the other half of a wide character it
// belongs to becomes a blank.
void Surface::breakWideAt(Point cell) {
    Cell& current = cellAt(cell);
    if (current.isContinuation() && cell.column > 0) {
        Cell& head = cellAt({cell.column - 1, cell.row});
        head = Cell::blank(head.style());
    } else if (current.isWide() && cell.column + 1 < size_.width) {
        Cell& tail = cellAt({cell.column + 1, cell.row});
        tail = Cell::blank(tail.style());
    }
}

void Surface::set(Point cell, const Cell& value) {
    if (!bounds().contains(cell)) return;
    ++generation_;
    Cell& current = cellAt(cell);
    // Narrow over narrow, by far the most common write, touches no neighbour.
    if (value.width() == 1 && current.width() == 1) {
        current = value;
        return;
    }
    breakWideAt(cell);
    if (value.isContinuation()) {
        // A continuation is only ever written by its wide character.
        cellAt(cell) = Cell::blank(value.style());
        return;
    }
    if (value.isWide()) {
        if (cell.column + 1 >= size_.width) {
            cellAt(cell) = Cell::blank(value.style());
            return;
        }
        breakWideAt({cell.column + 1, cell.row});
        cellAt(cell) = value;
        cellAt({cell.column + 1, cell.row}) = Cell::continuation(value.style());
        return;
    }
    cellAt(cell) = value;
}

void Surface::setStyle(Point cell, Style style) {
    if (!bounds().contains(cell)) return;
    ++generation_;
    cellAt(cell).setStyle(style);
}

// Only a row's two ends can hold half of a wide character whose other half
// lies outside the part: those are broken, and the cells between are plain
// stores.
void Surface::fillNarrowRow(int row, int first, int last, const Cell& value) {
    breakWideAt({first, row});
    breakWideAt({last, row});
    fillCells(std::span(cells_).subspan(indexOf({first, row}),
                                        static_cast<std::size_t>(last - first + 1)),
              value);
}

void Surface::fill(const Rect& rect, const Cell& value) {
    const Rect part = rect.intersection(bounds());
    if (part.empty()) return;
    if (!value.isWide()) {
        ++generation_;
        // A continuation is only ever written by its wide character.
        const Cell narrow = value.isContinuation() ? Cell::blank(value.style()) : value;
        for (int row = part.row; row <= part.bottom(); ++row)
            fillNarrowRow(row, part.column, part.right(), narrow);
        return;
    }
    for (int row = part.row; row <= part.bottom(); ++row) {
        for (int column = part.column; column <= part.right(); column += 2) {
            if (column == part.right()) {
                set({column, row}, Cell::blank(value.style()));
            } else {
                set({column, row}, value);
            }
        }
    }
}

std::span<const Cell> Surface::row(int row) const {
    if (row < 0 || row >= size_.height) return {};
    return {cells_.data() + static_cast<std::size_t>(row) * size_.width,
            static_cast<std::size_t>(size_.width)};
}

void Surface::resize(Size size) {
    size = cutToLargest(size);
    if (size == size_) return;
    std::vector<Cell> cells(static_cast<std::size_t>(size.width) * size.height);
    fillCells(cells, Cell::blank(blankStyle_));
    const int columns = std::min(size.width, size_.width);
    for (int row = 0; row < std::min(size.height, size_.height); ++row) {
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(row) * size_.width, columns,
                    cells.begin() + static_cast<std::ptrdiff_t>(row) * size.width);
        // A wide character cut in two by the new right edge goes.
        if (columns > 0 &&
            cells[static_cast<std::size_t>(row) * size.width + columns - 1].isWide()) {
            Cell& cut = cells[static_cast<std::size_t>(row) * size.width + columns - 1];
            cut = Cell::blank(cut.style());
        }
    }
    size_ = size;
    cells_ = std::move(cells);
    ++generation_;
}

void Surface::reset(Size size) {
    size_ = cutToLargest(size);
    cells_.resize(static_cast<std::size_t>(size_.width) * size_.height);
    fillCells(cells_, Cell::blank(blankStyle_));
    ++generation_;
}

}  // namespace tui::screen
