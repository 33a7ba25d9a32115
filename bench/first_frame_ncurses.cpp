// The form's screen drawn with ncurses, as a program written on it would:
// initscr, the colours, every cell, one refresh; then keys until q.
#include <curses.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "form_screen.h"

namespace {

// The PC's colour order in curses' own (ANSI) numbers.
constexpr short ANSI[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short colourOf(int pc) {
    return static_cast<short>(ANSI[pc % 8] + (pc >= 8 ? 8 : 0));
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    curs_set(0);
    start_color();
    const std::vector<bench::form::FormCell> cells = bench::form::screen(COLS, LINES);
    short pairs = 0;
    short pairOf[16][16] = {};
    for (int row = 0; row < LINES; ++row) {
        for (int column = 0; column < COLS; ++column) {
            const bench::form::FormCell& cell =
                cells[static_cast<std::size_t>(row) * COLS + column];
            short& pair = pairOf[cell.foreground][cell.background];
            if (pair == 0) {
                pair = ++pairs;
                init_pair(pair, colourOf(cell.foreground), colourOf(cell.background));
            }
            wchar_t wide[2] = {};
            std::mbstate_t state{};
            std::mbrtowc(&wide[0], cell.text.data(), cell.text.size(), &state);
            cchar_t character{};
            setcchar(&character, wide, A_NORMAL, pair, nullptr);
            mvadd_wch(row, column, &character);
        }
    }
    refresh();
    while (getch() != 'q') {
    }
    endwin();
    return 0;
}
