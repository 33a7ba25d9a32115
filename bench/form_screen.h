// One screen drawn alike by a program on the terminal Display and by an
// ncurses program, for timing their first frames side by side: a desktop of
// light shades over the whole window, a dialog of 46 x 18 with a double
// frame, its title, six labelled fields and two buttons, centred, and the
// mark "END" near the window's bottom-right corner, which both draw last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench::form {

// A cell: its character as UTF-8 and its colours as two of the PC's sixteen.
struct FormCell {
    std::string text;
    int foreground;
    int background;
};

inline constexpr std::string_view MARK = "END";

// The screen of the size, row after row.
inline std::vector<FormCell> screen(int columns, int rows) {
    std::vector<FormCell> cells(static_cast<std::size_t>(columns) * rows, FormCell{"\u2591", 7, 1});
    const auto put = [&](int column, int row, std::string_view text, int foreground,
                         int background) {
        if (column < 0 || row < 0 || column >= columns || row >= rows) return;
        cells[static_cast<std::size_t>(row) * columns + column] =
            FormCell{std::string(text), foreground, background};
    };
    const auto write = [&](int column, int row, std::string_view ascii, int foreground,
                           int background) {
        for (std::size_t at = 0; at < ascii.size(); ++at)
            put(column + static_cast<int>(at), row, ascii.substr(at, 1), foreground, background);
    };
    const int width = 46;
    const int height = 18;
    const int left = (columns - width) / 2;
    const int top = (rows - height) / 2;
    for (int row = top; row < top + height; ++row) {
        for (int column = left; column < left + width; ++column) {
            const bool side = column == left || column == left + width - 1;
            const bool edge = row == top || row == top + height - 1;
            const char* frame = edge && side ? (row == top ? (column == left ? "\u2554" : "\u2557")
                                                           : (column == left ? "\u255a" : "\u255d"))
                                : edge       ? "\u2550"
                                : side       ? "\u2551"
                                             : " ";
            put(column, row, frame, 15, 3);
        }
    }
    write(left + (width - 12) / 2, top, " New record ", 14, 3);
    const char* labels[] = {"Name:", "Street:", "City:", "Phone:", "Mail:", "Notes:"};
    for (int field = 0; field < 6; ++field) {
        write(left + 3, top + 2 + 2 * field, labels[field], 0, 3);
        for (int column = 0; column < 30; ++column)
            put(left + 12 + column, top + 2 + 2 * field, " ", 15, 1);
    }
    write(left + 10, top + height - 3, "[  OK  ]", 0, 2);
    write(left + 28, top + height - 3, "[Cancel]", 0, 7);
    // Not in the last column: a curses program never writes the bottom-right
    // cell of a terminal with automatic margins as such.
    write(columns - static_cast<int>(MARK.size()) - 3, rows - 1, MARK, 14, 4);
    return cells;
}

}  // namespace bench::form
