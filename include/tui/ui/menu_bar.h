// A menu bar built by value: nested entries, each a label with a command or a
// label with entries of its own, which open as a pull-down under the bar's
// label (and, further in, beside their entry), placed without counting.
//
//   ui::MenuBar bar({.entries = {
//       {"File", {{"Open", [&] { open(); }}, {"Quit", [&] { quit = true; }}}},
//       {"Help", [&] { help(); }}}});
//   const ui::MenuEntry* chosen = bar.run();   // runs the chosen command too
//
// Drawn in the classic look: the bar red on green across the top in a cyan
// frame, the pull-downs green on brown with a drop shadow, the highlight
// light cyan on dark gray. On the bar Left and Right move (wrapping), Enter
// or Down opens the entry; in a pull-down Up and Down move (wrapping), Enter
// or Right opens or chooses, Esc or Left closes it (Left and Right in the
// first pull-down move on to the neighbouring one). Esc on the bar ends with
// nothing chosen. A click on a label or an entry goes there and opens or
// chooses it, a click elsewhere closes the pull-downs, a right click is Esc
// and the wheel walks the innermost menu.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/input_event.h>
#include <tui/ui/canvas.h>
#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>

namespace tui::ui {

struct MenuEntry {
    MenuEntry(std::string label, std::function<void()> command);
    MenuEntry(std::string label, std::vector<MenuEntry> entries);

    bool opensMenu() const { return !entries.empty(); }

    std::string label;  // UTF-8
    std::function<void()> command;
    std::vector<MenuEntry> entries;
};

struct MenuBarOptions {
    std::vector<MenuEntry> entries{};
    int row = 0;  // the bar's top row; it is three rows high
    Theme theme{};
};

class MenuBar {
  public:
    // Throws std::invalid_argument for unshowable labels or labels that do
    // not fit on the bar, RectError for a row that puts it off the screen.
    explicit MenuBar(MenuBarOptions options);

    // Shows the bar, walks the menus until an entry is chosen (its command
    // runs) or Esc on the bar, hides it, and returns the chosen entry: none
    // after Esc.
    const MenuEntry* run();

    // The pieces of run() for a loop of one's own.
    void show();
    void hide();
    bool handle(const InputEvent& input);
    bool finished() const { return finished_; }
    const MenuEntry* chosen() const;
    // Lets it run again, on the bar with no pull-down open.
    void reset();

    // Where the bar's labels lie, and the pull-downs open now, outermost first.
    Rect labelRect(std::size_t index) const;
    std::vector<Rect> openMenus() const;
    // The highlighted entry on the bar and in each open pull-down.
    std::vector<std::size_t> highlighted() const;

  private:
    struct PullDown {
        std::size_t current = 0;
        Rect rect;
        SavedCells saved;
    };

    const std::vector<MenuEntry>& entriesOf(std::size_t level) const;
    const MenuEntry& current(std::size_t level) const;
    Rect pullDownRect(std::size_t level, std::size_t count, std::size_t width) const;
    void drawBar() const;
    void drawPullDown(std::size_t level) const;
    void open();
    void closeInnermost();
    void closeAll();
    void moveOnBar(int step);
    void moveInPullDown(int step);
    void enter();
    void choose();
    bool handleKey(KeyCode key);
    bool handleMouse(const MouseEvent& mouse);
    std::size_t level() const { return pullDowns_.size(); }

    std::vector<MenuEntry> entries_;
    std::vector<std::string> labels_;  // code page 437
    std::vector<int> offsets_;
    Rect rect_;
    Theme theme_;
    std::size_t barCurrent_ = 0;
    std::vector<PullDown> pullDowns_;
    std::optional<std::vector<std::size_t>> chosenPath_;
    bool shown_ = false;
    bool finished_ = false;
    SavedCells saved_;
};

}  // namespace tui::ui
