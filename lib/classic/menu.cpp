/*
 * Runs a menu as a loop over keys and mouse events, and holds the entry list, the actions and the
 * beeper that loop uses. A derived menu passes walk() a Walk with its entry count, scan codes and
 * cell geometry; walk() keeps the position, moves a Shadow as the highlight and runs the chosen
 * entry's action. Mouse events are first turned into the keys that would have the same effect, so
 * one handler answers both. execute() shows, loops and hides, in that order.
 */
#include <cstring>

#include <tui/classic/build_variant.h>
#include <tui/classic/menu.h>
#include <tui/classic/shadow.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

// A null text becomes an empty string. make_unique zeroes the array, so the extra byte is already
// the terminator.
std::unique_ptr<char[]> copyOf(const char* text) {
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1);
    if (length > 0) std::memcpy(copy.get(), text, length);
    return copy;
}

// The next position of a wrapping walk over count entries.
std::uint8_t stepped(std::uint8_t position, std::uint8_t count, bool forward) {
    // Needs a count of at least 1: stepping back from 0 with no entries would give 255. walk()
    // returns early for that reason.
    if (forward) return position + 1 >= count ? 0 : static_cast<std::uint8_t>(position + 1);
    return position == 0 ? static_cast<std::uint8_t>(count - 1)
                         : static_cast<std::uint8_t>(position - 1);
}

// The arrows that walk from one position to another over count entries, by
// the shorter way round (forwards when both are as long).
std::vector<KeyCode> stepsBetween(std::uint8_t from, std::uint8_t to, std::uint8_t count,
                                  KeyCode previous, KeyCode next) {
    // Adding count keeps the left side of % from going negative. From 0 to 4 of 5 entries:
    // forwards 4, backwards 1, so one previous key.
    const int forwards = (to - from + count) % count;
    const int backwards = (count - forwards) % count;
    return forwards <= backwards ? std::vector<KeyCode>(forwards, next)
                                 : std::vector<KeyCode>(backwards, previous);
}

using keys::ENTER_CHARACTER;
using keys::ESC_CHARACTER;

}  // namespace

// Both start silent; a menu constructed with its sound on sets them.
constinit Beeper barBeeper;
#if !defined(TUI_DEMO_BUILD)
constinit Beeper pullDownBeeper;
#endif

// --- Actions ------------------------------------------------------------------

MenuAction::~MenuAction() = default;

void MenuAction::run() {}

Command::Command(void (*function)()) : function_(function) {}

void Command::run() {
    function_();
}

// --- Entries ------------------------------------------------------------------

void MenuItem::ActionRelease::operator()(MenuAction* action) const {
    // Outside the demo build the entry owns its action, which must come from new and belong to one
    // entry only; the demo build leaves it alive.
    if (!DEMO_BUILD) delete action;
}

MenuItem::MenuItem(const char* label, MenuAction* action, MenuItem* next)
    : label_(copyOf(label)), next_(next), action_(action) {}

MenuItem::~MenuItem() {
    label_.reset();
    action_.reset();
}

// Frees the tail before this entry, since next_ can't be read after the delete. Entries must come
// from new, and the recursion goes as deep as the list is long.
void MenuItem::destroyList() {
    if (next_ != nullptr) next_->destroyList();
    delete this;
}

// --- Beeper -------------------------------------------------------------------

Beeper::Beeper(std::uint16_t frequency, std::uint16_t duration) {
    set(frequency, duration);
}

void Beeper::set(std::uint16_t frequency, std::uint16_t duration) {
    frequency_ = frequency == DEFAULT ? 200 : frequency;
    duration_ = duration == DEFAULT ? 10 : duration;
}

// Blocks for the whole duration. delayMs() also presents the screen, so changes made before the
// beep are visible while it sounds.
void Beeper::beep() const {
    speakerOn(frequency_);
    delayMs(duration_);
    speakerOff();
}

// --- Menu ---------------------------------------------------------------------

Menu::Menu(MenuItem* items, std::uint8_t highlightForeground, std::uint8_t highlightBackground,
           std::uint8_t sound)
    : items_(items),
      highlightFg_(highlightForeground),
      highlightBg_(highlightBackground),
      sound_(sound) {}

Menu::~Menu() {
    items_.reset();
}

void Menu::hide() {
    Window::hide();
}

void Menu::execute() {
    show();
    loop();
    hide();
}

void Menu::run() {
    execute();
}

MenuItem* Menu::itemAt(std::uint8_t position) const {
    MenuItem* item = items_.get();
    for (; item != nullptr && position > 0; --position)
        item = item->next();
    return item;
}

// The action runs to its end inside the menu's loop, and the menu then goes on. An entry without
// an action does nothing.
void Menu::runEntry(std::uint8_t position) const {
    MenuItem* item = itemAt(position);
    if (item != nullptr && item->action() != nullptr) item->action()->run();
}

void Menu::walk(const Walk& walk) {
    if (walk.count == 0) return;
    const Rect& interior = inner();
    // Shadow sizes its save buffer once, here, from a full interior row; the highlights set later
    // are single rows no wider than this.
    Shadow highlight(interior.left, interior.top, interior.right, interior.top, highlightFg_,
                     highlightBg_);
    std::uint8_t position = 0;
    highlight.rect() = walk.highlightCells(position);
    highlight.apply();
    // Answers one key; false when it ends the loop.
    const auto answer = [&](KeyCode key) {
        const std::uint8_t character = keyCharacter(key);
        if (character == ESC_CHARACTER) return false;
        if (character == ENTER_CHARACTER) runEntry(position);
        // Only keys without a character, such as the arrows, get past this point.
        if (character != 0) return true;

        // Must come before the rectangle changes, or the saved attributes would go back to the
        // wrong cells.
        highlight.remove();
        const std::uint8_t scan = keyScan(key);
        if (scan == walk.previousScan || scan == walk.nextScan) {
            position = stepped(position, walk.count, scan == walk.nextScan);
        }
        highlight.rect() = walk.highlightCells(position);
        highlight.apply();
        if (sound_ != 0) walk.beeper.beep();
        return true;
    };
    for (;;) {
        const InputEvent input = readInput();
        if (const MouseEvent* mouse = mouseEventOf(input)) {
            for (const KeyCode key : keysFor(*mouse, walk, position)) {
                if (!answer(key)) return;
            }
        } else if (!answer(std::get<KeyCode>(input))) {
            return;
        }
    }
}

std::vector<KeyCode> Menu::keysFor(const MouseEvent& mouse, const Walk& walk,
                                   std::uint8_t position) const {
    const KeyCode previous = makeKey(walk.previousScan, 0);
    const KeyCode next = makeKey(walk.nextScan, 0);
    switch (mouse.kind) {
        case MouseEvent::Kind::RightClick:
            return {keys::ESC};
        case MouseEvent::Kind::WheelUp:
            return {previous};
        case MouseEvent::Kind::WheelDown:
            return {next};
        case MouseEvent::Kind::LeftClick:
            break;
    }
    if (const std::optional<std::uint8_t> entry = walk.entryAt(mouse.column, mouse.row)) {
        std::vector<KeyCode> keys = stepsBetween(position, *entry, walk.count, previous, next);
        // A click on entry 3 from position 1 of 5 gives next, next, Enter; on the highlighted
        // entry, just Enter.
        keys.push_back(keys::ENTER);
        return keys;
    }
    if (walk.outsideClickCloses && !rect().contains(mouse.column, mouse.row)) return {keys::ESC};
    return {};
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
