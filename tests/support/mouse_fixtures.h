// Comparing a run driven by the mouse with the same run driven by keys: what
// the program showed and sounded once its script was used up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <tui/console.h>
#include <tui/headless_console.h>
#include <tui/menu.h>

#include "menu_fixtures.h"

namespace tui::testing {

// The screen and the cursor when the script ran out (or the run ended), and
// every tone and wait on the way; which inputs were read is left out.
struct Outcome {
    ScreenArray screen;
    std::optional<CursorPosition> cursor;
    std::vector<ConsoleEvent> sounds;
    bool operator==(const Outcome&) const = default;
};

inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        *out << "\n  |";
        for (int column = 0; column < SCREEN_COLUMNS; ++column)
            *out << static_cast<char>(cellCharacter(outcome.screen[row * SCREEN_COLUMNS + column]));
        *out << '|';
    }
    if (outcome.cursor)
        *out << "\n  cursor " << outcome.cursor->column << ", " << outcome.cursor->row;
    *out << "\n  " << outcome.sounds.size() << " tones and waits";
}

using Script = std::function<void(HeadlessConsole&)>;

// Runs a program on a fresh console with the script; the program sets up its
// own screen. A run the script stops short counts as well as one that ends.
inline Outcome outcomeOf(const Script& script, const std::function<void()>& program) {
    HeadlessConsole console;
    script(console);
    try {
        program();
    } catch (const ScriptExhausted&) {
    }
    return {screenCells(), cursorPosition(), soundEvents(console)};
}

inline Script pressed(std::string names) {
    return [names](HeadlessConsole& console) { console.pressKeys(names); };
}
// A key name n times over, for pressed().
inline std::string times(int n, const std::string& name) {
    std::string names;
    for (int i = 0; i < n; ++i)
        names += name + ' ';
    return names;
}
inline Script nothing() {
    return [](HeadlessConsole&) {};
}
inline Script typed(std::string text) {
    return [text](HeadlessConsole& console) { console.typeText(text); };
}
// The scripts one after the other.
inline Script then(Script first, Script second) {
    return [first, second](HeadlessConsole& console) {
        first(console);
        second(console);
    };
}
inline Script click(int column, int row) {
    return [column, row](HeadlessConsole& console) { console.click(column, row); };
}
inline Script rightClick(int column, int row) {
    return [column, row](HeadlessConsole& console) { console.rightClick(column, row); };
}
inline Script wheelUp() {
    return [](HeadlessConsole& console) { console.wheelUp(); };
}
inline Script wheelDown() {
    return [](HeadlessConsole& console) { console.wheelDown(); };
}

// An action that leaves a trace on the bottom row: every run adds one to the
// character of its own column there.
class MarkingAction : public MenuAction {
  public:
    explicit MarkingAction(int column) : column_(column) {}
    void run() override {
        writeCell(column_, SCREEN_ROWS - 1, static_cast<ScreenCell>(readCell(column_, 24) + 1));
    }

  private:
    int column_;
};

// One row of a table: a mouse script and the keys it stands for, or none
// for a mouse script that must change nothing.
struct MouseCase {
    const char* what;
    Script mouse;
    std::optional<Script> keys;
};

// Each mouse script gives what its keys give, and the keys are seen to do
// something, so that a mouse doing nothing cannot pass for them; a mouse
// script without keys leaves everything as a run without input does.
inline void expectMouseAsKeys(const std::vector<MouseCase>& cases,
                              const std::function<void()>& program) {
    const Outcome idle = outcomeOf(nothing(), program);
    for (const MouseCase& c : cases) {
        const Outcome byMouse = outcomeOf(c.mouse, program);
        if (!c.keys) {
            EXPECT_EQ(byMouse, idle) << c.what;
            continue;
        }
        const Outcome byKeys = outcomeOf(*c.keys, program);
        EXPECT_NE(byKeys, idle) << c.what << ": the keys change nothing";
        EXPECT_EQ(byMouse, byKeys) << c.what;
    }
}

}  // namespace tui::testing
