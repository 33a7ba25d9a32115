/*
 * Reads a terminal's window size and builds the bytes of the notice for a window that is too
 * small. SizeWatcher asks once when constructed and again at each refresh(), so its size and its
 * verdict come from the last reading. sizeNotice() depends on nothing but the two sizes it is
 * given, and leaves writing the bytes to its caller.
 */
#include "window_size.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <vector>

#include <tui/console.h>

#include "vt/escapes.h"

namespace tui::terminal {

namespace {

std::vector<std::string> noticeLines(WindowSize window, WindowSize needed) {
    return {
        "This program needs a window of " + std::to_string(needed.columns) + " x " +
            std::to_string(needed.rows) + " characters.",
        "This window has " + std::to_string(window.columns) + " x " + std::to_string(window.rows) +
            ".",
        "Make the window larger to go on, or press Ctrl-C to end.",
    };
}

}  // namespace

bool WindowSize::holdsScreen() const {
    return holds(CLASSIC_SCREEN);
}

bool WindowSize::holds(WindowSize needed) const {
    // An unknown size passes every test. A known one must suffice both ways: 100 x 20 fails
    // against 80 x 25 on its rows alone.
    return !known() || (columns >= needed.columns && rows >= needed.rows);
}

SizeWatcher::SizeWatcher(int fd, WindowSize needed) : fd_(fd), needed_(needed) {
    refresh();
}

WindowSize SizeWatcher::refresh() {
    winsize reported{};
    // A failed query gives the unknown size instead of keeping the last one, so tooSmall() is then
    // false.
    size_ = ioctl(fd_, TIOCGWINSZ, &reported) == 0 ? WindowSize{reported.ws_col, reported.ws_row}
                                                   : WindowSize{};
    return size_;
}

std::string sizeNotice(WindowSize window, WindowSize needed) {
    const std::vector<std::string> lines = noticeLines(window, needed);
    // Three lines in 25 rows start at (25 - 3) / 2 = 11; with two rows the last line is dropped.
    const int shown = std::min<int>(lines.size(), window.rows);
    const int top = (window.rows - shown) / 2;
    // Synchronized, so that the cleared window and the text appear together.
    std::string out(escapes::SYNC_BEGIN);
    out.append(escapes::RESET_ATTRIBUTES)
        .append(escapes::HIDE_CURSOR)
        .append(escapes::ERASE_SCREEN);
    for (int i = 0; i < shown; ++i) {
        const std::string text = lines[i].substr(0, std::max(window.columns, 0));
        out += escapes::cursorTo(top + i, (window.columns - static_cast<int>(text.size())) / 2);
        out += text;
    }
    out += escapes::SYNC_END;
    return out;
}

}  // namespace tui::terminal
