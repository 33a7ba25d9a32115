// Reading a surface as text, for the tests of the screen model and of what is
// drawn on it: each cell's cluster, a wide character once (its continuation
// adds nothing), so a row reads as the text on it.
#pragma once

#include <string>
#include <vector>

#include <tui/screen/surface.h>

namespace tui::testing {

// Columns first to last (inclusive; -1: the last) of a row.
inline std::string surfaceRowText(const screen::Surface& surface, int row, int first = 0,
                                  int last = -1) {
    if (last < 0) last = surface.size().width - 1;
    std::string text;
    for (int column = first; column <= last; ++column)
        text += surface.at({column, row}).text();
    return text;
}

inline std::vector<std::string> surfaceText(const screen::Surface& surface) {
    std::vector<std::string> rows;
    for (int row = 0; row < surface.size().height; ++row)
        rows.push_back(surfaceRowText(surface, row));
    return rows;
}

// Whether every wide cell is followed by its continuation and every
// continuation follows a wide cell: a row never shows half a character.
inline bool wideCharactersWhole(const screen::Surface& surface) {
    for (int row = 0; row < surface.size().height; ++row) {
        const auto cells = surface.row(row);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const bool headBefore = column > 0 && cells[column - 1].isWide();
            const bool continuationAfter =
                column + 1 < cells.size() && cells[column + 1].isContinuation();
            if (cells[column].isWide() && !continuationAfter) return false;
            if (cells[column].isContinuation() && !headBefore) return false;
        }
    }
    return true;
}

}  // namespace tui::testing
