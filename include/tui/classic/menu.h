// Menu entries, the actions they run, and the menu base class.
//
// A menu is a window listing entries (MenuItem). Choosing an entry runs its
// MenuAction: a Command calls one function of the program, and every Menu is
// itself an action, so an entry whose action is a menu opens it as a submenu.
// Menus so nest to any depth; Esc ends only the innermost running loop.
//
// Ownership: a Menu owns its entry list and every entry owns its label copy.
// In the mazewalk build an entry also owns its action (a Command or a whole
// submenu); in the demo build the program keeps its actions for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/classic/frame.h>
#include <tui/classic/window.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

// What choosing a menu entry does.
class MenuAction {
  public:
    virtual ~MenuAction();
    // Does nothing here; Command and Menu give it a meaning.
    virtual void run();
};

// An action that calls one function of the program.
class Command : public MenuAction {
  public:
    explicit Command(void (*function)());
    // Calls the function and returns when it returns.
    void run() override;

  private:
    void (*function_)();
};

// One entry of a menu, linked to the entry that follows it on the screen.
// Lists are built from their last entry to their first, since every entry is
// constructed with its successor. Entries are created with new: destroyList
// deletes them.
class MenuItem {
  public:
    // Copies the label; keeps action and next as given (the order of the
    // arguments is not the order of the fields). Either may be null.
    MenuItem(const char* label, MenuAction* action, MenuItem* next);
    // Frees the label copy and, in the mazewalk build, then the action; the
    // following entries are left alone.
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Destroys the entries after this one, then this one: the entries of a
    // list so go from the last to the first.
    void destroyList();

    const char* label() const { return label_.get(); }
    MenuAction* action() const { return action_.get(); }
    MenuItem* next() const { return next_; }

  private:
    // Deletes the action in the mazewalk build only.
    struct ActionRelease {
        void operator()(MenuAction* action) const;
    };

    std::unique_ptr<char[]> label_;
    MenuItem* next_;
    std::unique_ptr<MenuAction, ActionRelease> action_;
};

// The speaker click of a menu class: every extended key pressed in a menu's
// loop plays it once when the menu's sound is on.
class Beeper {
  public:
    // Silent: zero frequency and zero duration, as the shared beepers start.
    constexpr Beeper() = default;
    // Applies set.
    Beeper(std::uint16_t frequency, std::uint16_t duration);

    // 255 selects the default of each argument: 200 Hz and 10 ms.
    void set(std::uint16_t frequency = DEFAULT, std::uint16_t duration = DEFAULT);
    // Tone on, wait the duration, tone off; blocks for the duration.
    void beep() const;

    std::uint16_t frequency() const { return frequency_; }
    std::uint16_t duration() const { return duration_; }

  private:
    std::uint16_t frequency_ = 0;
    std::uint16_t duration_ = 0;
};

// The click of every MenuBar, set by the most recently constructed bar with
// its sound on.
extern Beeper barBeeper;
#if !defined(TUI_DEMO_BUILD)
// The click of every PullDownMenu; the demo build has no pull-down menus.
extern Beeper pullDownBeeper;
#endif

// The base of the concrete menus (MenuBar, PullDownMenu): a window that is
// also an action, with an owned entry list and a highlight bar that exists
// only while its loop runs.
class Menu : public Window, public MenuAction {
  public:
    // Destroys the entry list, then the window; nothing is drawn.
    ~Menu() override;

    // Shows the window and writes the labels.
    virtual void show() = 0;
    // Takes the window away, restoring the screen beneath.
    virtual void hide();
    // The keyboard loop: the user moves the highlight, Enter runs the
    // highlighted entry and comes back to it, Esc returns. Every call starts
    // on the first entry.
    virtual void loop() = 0;
    // show, loop and hide, each through the virtual table. A menu can be
    // executed any number of times.
    virtual void execute();
    // The same as execute: this is how an entry opens a submenu.
    void run() override;

    // The entry at a 0-based position, or null past the last entry.
    MenuItem* itemAt(std::uint8_t position) const;

    MenuItem* items() const { return items_.get(); }
    std::uint8_t width() const { return width_; }
    std::uint8_t highlightForeground() const { return highlightFg_; }
    std::uint8_t highlightBackground() const { return highlightBg_; }
    std::uint8_t sound() const { return sound_; }

  protected:
    // The window part starts as the full-screen default window; the concrete
    // menu sets it up again from its entries.
    Menu(MenuItem* items, std::uint8_t highlightForeground, std::uint8_t highlightBackground,
         std::uint8_t sound);

    // How a concrete menu's loop moves its highlight bar.
    struct Walk {
        std::uint8_t count;
        // The scan codes of the extended keys that move to the previous entry
        // (the first wraps to the last) and to the next (the last wraps to the
        // first).
        std::uint8_t previousScan;
        std::uint8_t nextScan;
        const Beeper& beeper;
        // The cells the highlight bar covers on the entry at a position.
        std::function<Rect(std::uint8_t position)> highlightCells;
        // The entry a left click on a cell chooses, if any.
        std::function<std::optional<std::uint8_t>(int column, int row)> entryAt;
        // Whether a left click outside the menu's window closes it, as Esc.
        bool outsideClickCloses;
    };
    // The loop both concrete menus share. The highlight bar is a one-row
    // Shadow over the interior's first row, moved from entry to entry; every
    // extended key re-applies it and clicks, keys with a character other
    // than Enter and Esc do nothing. On Esc the bar is released with its
    // colours left on the screen, for hide to put back.
    //
    // The mouse gives the same keys: a left click on an entry walks the bar
    // there by the shorter way round and presses Enter, a right click is Esc,
    // the wheel is the previous or next key.
    void walk(const Walk& walk);

    std::uint8_t width_ = 0;

  private:
    // Runs the action of the entry at a position; an entry without one is
    // ignored.
    void runEntry(std::uint8_t position) const;
    // The keys a mouse event stands for while the bar is on a position.
    std::vector<KeyCode> keysFor(const MouseEvent& mouse, const Walk& walk,
                                 std::uint8_t position) const;

    struct ListRelease {
        void operator()(MenuItem* items) const { items->destroyList(); }
    };

    std::unique_ptr<MenuItem, ListRelease> items_;
    std::uint8_t highlightFg_;
    std::uint8_t highlightBg_;
    std::uint8_t sound_;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
