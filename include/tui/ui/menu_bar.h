// A menu bar built by value: nested entries, each a label with a command or a
// label with entries of its own, which open as a pull-down under the bar's
// label (and, further in, beside their entry), placed without counting.
//
//   ui::MenuBar bar({.entries = {
//       {"&File", {{"&Open", [&] { open(); }, tui::keys::F3},
//                  ui::MenuEntry::separator(),
//                  {"&Quit", [&] { quit(); }, tui::ctrlKey('q')}}},
//       {"&Help", [&] { help(); }}}});
//   bar.show(screen);                 // on a layer of its own, across the screen
//   ...
//   if (!bar.handle(input)) list.handle(input);
//
// "&" in a label marks the letter that picks it ("&&" is an ampersand): Alt
// with a label's letter opens its pull-down, and while a pull-down is open
// the letter alone (or with Alt) chooses an entry. F10 gives the bar the
// keys, with the first label highlighted; the highlight shows only while the
// bar has the keys. An entry's shortcut shows at the right of its pull-down
// and runs it while the menus are closed; a disabled entry shows dimmed and
// never runs.
//
// While it has the keys: Left and Right move along the bar (wrapping), Enter
// or Down opens the entry; in a pull-down Up and Down move (wrapping, over
// separators), Enter or Right opens or chooses, Esc or Left closes it (Left
// and Right in the first pull-down move on to the neighbouring one); Esc or
// F10 on the bar gives the keys back. Choosing an entry closes the menus and
// gives the keys back before its command runs, and nothing of the bar is
// touched once the command has returned: a command that throws leaves
// nothing open, and one may hide the bar or assign another bar over it. The
// mouse: the bar takes it only on its own rows or
// while a pull-down is open. A click on a label or an entry goes there and
// opens or chooses it, a click elsewhere closes the pull-downs and gives the
// keys back (and goes no further), a right click is Esc and the wheel walks
// the innermost menu.
//
// The bar spans the screen's width; the pull-downs are moved in, narrowed
// (their labels cut with "…") and scrolled as they must to fit the screen
// with their shadow, whatever its size.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/input_event.h>
#include <tui/screen/geometry.h>
#include <tui/ui/screen.h>
#include <tui/ui/theme.h>

namespace tui::ui {

struct MenuEntry {
    MenuEntry(std::string label, std::function<void()> command,
              std::optional<KeyCode> shortcut = std::nullopt);
    MenuEntry(std::string label, std::vector<MenuEntry> entries);
    // A line between entries of a pull-down; never highlighted or chosen.
    static MenuEntry separator();

    bool opensMenu() const { return !entries.empty(); }
    // Whether it can be highlighted at all: anything but a separator.
    bool isSeparator() const { return separatorLine; }

    std::string label;  // UTF-8, "&" before the marked letter
    std::function<void()> command;
    std::vector<MenuEntry> entries;
    // A key that runs the entry while the menus are closed, shown at the
    // right of its pull-down ("Ctrl-Q").
    std::optional<KeyCode> shortcut;
    bool enabled = true;
    bool separatorLine = false;
};

// The entry, disabled: shown dimmed, never run.
MenuEntry disabled(MenuEntry entry);
// How a shortcut shows: "Ctrl-Q", "F3", "Alt-X", "Del", "Enter".
std::string shortcutText(KeyCode key);

struct MenuBarOptions {
    std::vector<MenuEntry> entries{};
    // The bar's top row: from 0, moved up where the screen is too short.
    int row = 0;
    // Framed, the bar is the classic three rows in a frame; unframed, one row.
    bool framed = true;
    Theme theme{};
    // Disabled entries in the pull-downs.
    Colours disabled{.foreground = Colour::DarkGray, .background = Colour::Brown};
};

class MenuBar {
  public:
    // Throws RectError for a negative row.
    explicit MenuBar(MenuBarOptions options);
    // A copy has the same entries and is not shown; a moved-from bar has no
    // entries, is not shown and may be destroyed, shown or assigned to.
    MenuBar(const MenuBar& other);
    MenuBar(MenuBar&& other) noexcept;
    MenuBar& operator=(const MenuBar& other);
    MenuBar& operator=(MenuBar&& other) noexcept;
    ~MenuBar();

    // Shows the bar on a layer of its own across the top of the screen,
    // without the keys. The screen must outlive the showing.
    void show(Screen& screen);
    // Takes the bar and its pull-downs off the screen.
    void hide();
    bool shown() const { return screen_ != nullptr; }
    // Lays the bar and its open pull-downs out again for the screen's size now.
    void layOut();

    // Gives the bar the keys, the label at that index highlighted.
    void activate(std::size_t label = 0);
    // Closes the pull-downs and gives the keys back.
    void deactivate();
    // Whether it has the keys.
    bool active() const { return active_; }

    // Acts on an input; true when it was the bar's. Without the keys the bar
    // takes only F10, Alt with a label's letter, an enabled entry's shortcut
    // and the mouse on its own rows; with them every key.
    bool handle(const InputEvent& input);
    // Whether the bar takes mouse events on that cell now.
    bool takesMouseAt(screen::Point cell) const;

    // The entry chosen last (its command has run), none before any.
    const MenuEntry* chosen() const;
    // The entry at a path of indexes from the bar in, to enable or change it.
    MenuEntry& entryAt(const std::vector<std::size_t>& path);

    // The bar's rows, where the labels lie and the pull-downs open now,
    // outermost first.
    screen::Rect rect() const;
    screen::Rect labelRect(std::size_t index) const;
    std::vector<screen::Rect> openMenus() const;
    // The highlighted entry on the bar and in each open pull-down.
    std::vector<std::size_t> highlighted() const;

  private:
    struct PullDown {
        std::size_t current = 0;
        std::size_t top = 0;  // the first entry in view
        screen::Rect rect;
        Screen::LayerId layer = 0;
    };

    void measureLabels();
    screen::Size screenSize() const;
    const std::vector<MenuEntry>& entriesOf(std::size_t level) const;
    const MenuEntry& current(std::size_t level) const;
    screen::Rect pullDownRect(std::size_t level) const;
    void drawBar();
    void drawPullDown(std::size_t level);
    void open();
    void closeInnermost();
    void closeAll();
    void moveOnBar(int step);
    void moveInPullDown(int step);
    void highlightInPullDown(std::size_t index);
    void enter();
    void choose();
    bool pickByLetter(char letter);
    bool runShortcut(KeyCode key);
    bool handleKey(KeyCode key);
    bool handleKeyOnBar(KeyCode key);
    bool handleKeyInPullDown(KeyCode key);
    bool handleMouse(const MouseEvent& mouse);
    bool clickInPullDowns(screen::Point cell);
    std::size_t level() const { return pullDowns_.size(); }
    void release();

    MenuBarOptions options_;
    std::vector<int> offsets_;  // each label's column on the bar, and the end
    std::size_t labelsInView_ = 0;
    std::size_t barCurrent_ = 0;
    std::vector<PullDown> pullDowns_;
    std::optional<std::vector<std::size_t>> chosenPath_;
    Screen* screen_ = nullptr;
    Screen::LayerId barLayer_ = 0;
    int row_ = 0;
    bool active_ = false;
};

}  // namespace tui::ui
