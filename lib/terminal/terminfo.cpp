/*
 * Looks a terminal type up in the terminfo database. Both public functions load the entry with
 * setupterm, query it and free it again, so nothing stays loaded between calls. The two helpers
 * read whichever entry is current and work only in between.
 */
#include "terminal/terminfo.h"

#include <cstring>

// After the project's own headers: term.h defines a macro for every
// capability name.
#include <curses.h>
#include <term.h>

namespace tui::terminal {
namespace {

// The count includes the glyph itself: for 5 cells this sends the glyph once and then CSI 4 b.
constexpr const char* REPEAT_FORM = "%p1%c\x1b[%p2%{1}%-%db";
constexpr const char* ERASE_CHARACTERS_FORM = "\x1b[%p1%dX";
constexpr const char* ERASE_LINE_FORM = "\x1b[K";

bool hasForm(const char* capability, const char* form) {
    char name[8] = {};
    std::strncpy(name, capability, sizeof name - 1);
    const char* value = tigetstr(name);
    // tigetstr returns nullptr for an absent capability and -1 cast to a pointer for a name that
    // is no string capability; strcmp must see neither.
    return value != nullptr && value != reinterpret_cast<const char*>(-1) &&
           std::strcmp(value, form) == 0;
}

bool hasFlag(const char* capability) {
    char name[8] = {};
    std::strncpy(name, capability, sizeof name - 1);
    return tigetflag(name) > 0;
}

}  // namespace

RunCapabilities runCapabilitiesFor(const char* term) {
    if (term == nullptr || *term == '\0') return {};
    // Given somewhere to store the error, setupterm returns it; with a null pointer it would print
    // a message and exit the process.
    int error = 0;
    // No descriptor: nothing is asked of a terminal, only the database read.
    if (setupterm(term, -1, &error) != OK) return {};
    const bool backgroundErase = hasFlag("bce");
    const RunCapabilities capabilities{
        hasForm("rep", REPEAT_FORM),
        backgroundErase && hasForm("ech", ERASE_CHARACTERS_FORM),
        backgroundErase && hasForm("el", ERASE_LINE_FORM),
    };
    del_curterm(cur_term);
    cur_term = nullptr;
    return capabilities;
}

}  // namespace tui::terminal

namespace tui::terminal {

int coloursFor(const char* term) {
    if (term == nullptr || *term == '\0') return 0;
    int error = 0;
    if (setupterm(term, -1, &error) != OK) return 0;
    char name[] = "colors";
    const int colours = tigetnum(name);
    del_curterm(cur_term);
    cur_term = nullptr;
    // An absent number comes back negative and counts as no colours.
    return colours > 0 ? colours : 0;
}

}  // namespace tui::terminal
