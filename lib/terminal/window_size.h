// The size of the terminal window, and what is shown while it cannot hold the
// 80 x 25 screen: a centred notice instead of a screen the user could only see
// part of.
#pragma once

#include <string>
#include <string_view>

namespace tui::terminal {

struct WindowSize {
    int columns = 0;
    int rows = 0;
    bool operator==(const WindowSize&) const = default;
    // Some pseudo-terminals report 0 x 0; such a window is taken as big enough,
    // since nothing better is known about it.
    bool known() const { return columns > 0 && rows > 0; }
    bool holdsScreen() const;
    // The same for a screen of another size: what a program asked for.
    bool holds(WindowSize needed) const;
};

// The classic programs' screen.
inline constexpr WindowSize CLASSIC_SCREEN{80, 25};

// Follows the size of the window a terminal file descriptor belongs to.
class SizeWatcher {
  public:
    // Too small below the size the program needs: the classic 80 x 25 unless
    // it says otherwise.
    explicit SizeWatcher(int fd, WindowSize needed = CLASSIC_SCREEN);
    // Asks the terminal again (after SIGWINCH) and returns the new size.
    WindowSize refresh();
    WindowSize size() const { return size_; }
    bool tooSmall() const { return !size_.holds(needed_); }
    WindowSize needed() const { return needed_; }

  private:
    int fd_;
    WindowSize needed_;
    WindowSize size_;
};

// Asks the terminal to make its window 80 x 25 (for the classic programs);
// terminals that do not allow that ignore it.
inline constexpr std::string_view RESIZE_REQUEST = "\x1b[8;25;80t";

// The bytes that clear the window and show, centred, what size is needed (the
// classic 80 x 25, or what a program of the modern layer asked for) and
// what size the window has. Everything stays inside the window (with autowrap
// off nothing scrolls); lines that do not fit are cut or left out. The cursor
// is hidden, as there is nothing to type into.
std::string sizeNotice(WindowSize window, WindowSize needed = CLASSIC_SCREEN);

}  // namespace tui::terminal
