// mazewalk on a pseudo-terminal, for the tests of how it meets the
// terminal: the program runs through the entry in a child process whose
// terminal's cursor stands at row 11, column 11, and the test plays the
// terminal, the user who types and resizes the window, and whoever sends the
// signals.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "child_program.h"
#include "mazewalk_app.h"
#include "pty_pair.h"
#include "scripted_terminal.h"

namespace mazewalk::testing {

using namespace std::chrono_literals;
using tui::testing::ChildProgram;
using tui::testing::PtyPair;
using tui::testing::ScriptedTerminal;
using tui::testing::VirtualTerminal;

inline constexpr int START_COLUMN = 10;
inline constexpr int START_ROW = 10;
inline constexpr std::string_view RESTORED = "\x1b[0m\x1b[?25h\x1b[?7h";
inline constexpr std::string_view RIGHT = "\x1b[C";
inline constexpr std::string_view UP = "\x1b[A";
inline constexpr std::string_view DOWN = "\x1b[B";
inline constexpr std::string_view LEFT = "\x1b[D";
inline constexpr std::string_view ENTER = "\r";
inline constexpr std::string_view ESC = "\x1b";
inline constexpr std::string_view BACKSPACE = "\x7f";

inline bool shows(const VirtualTerminal& vt, std::u32string_view text) {
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        std::u32string line;
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column)
            line += vt.cell(column, row).codePoint;
        if (line.find(text) != std::u32string::npos) return true;
    }
    return false;
}

inline std::size_t timesIn(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class Workbench {
  public:
    // A terminal that decodes UTF-8 and answers every question, unless told
    // otherwise; prepare runs in the child before the program.
    explicit Workbench(VirtualTerminal::Behaviour behaviour = {false, true, true, true},
                       const std::function<void()>& prepare = {})
        : child_(pty_, run, ChildProgram::Mouse::Off, prepare),
          terminal_(pty_.master(), behaviour, START_COLUMN, START_ROW) {}

    ChildProgram& child() { return child_; }

    bool waitFor(const std::function<bool(const VirtualTerminal&)>& look) {
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (terminal_.inspect(look)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    bool waitForText(std::u32string_view text) {
        return waitFor([&](const VirtualTerminal& vt) { return shows(vt, text); });
    }
    bool waitWhileShown(std::u32string_view text) {
        return waitFor([&](const VirtualTerminal& vt) { return !shows(vt, text); });
    }
    template <typename Look>
    auto inspect(Look look) {
        return terminal_.inspect(look);
    }
    void type(std::string_view keys) { pty_.type(keys); }
    // The window's new size, as a terminal emulator sets it and tells the
    // program.
    void resize(int columns, int rows) {
        pty_.resize(columns, rows);
        child_.send(SIGWINCH);
    }

    // The speed box of Options, from the bar with Demo highlighted, and back.
    void setSpeed(const std::string& speed) {
        ASSERT_TRUE(waitForText(U"Options"));
        type(std::string(RIGHT) + std::string(RIGHT) + std::string(ENTER));
        ASSERT_TRUE(waitForText(U"Searching speed"));
        type(ENTER);
        ASSERT_TRUE(waitForText(U"Enter searching speed:"));
        type(std::string(BACKSPACE) + speed + std::string(ENTER));
        ASSERT_TRUE(waitWhileShown(U"Enter searching speed:"));
        type(ESC);
        ASSERT_TRUE(waitWhileShown(U"Searching speed"));
        type(std::string(LEFT) + std::string(LEFT));
    }

    // Waits until the terminal has taken the restore for the count-th time.
    void expectCursorGivenBack(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + 2s;
        while (timesIn(terminal_.receivedUntil(RESTORED), RESTORED) < count &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        terminal_.inspect([&](const VirtualTerminal& vt) {
            EXPECT_TRUE(vt.cursorVisible());
            EXPECT_EQ(vt.cursorColumn(), START_COLUMN);
            EXPECT_EQ(vt.cursorRow(), START_ROW);
        });
    }

  private:
    PtyPair pty_;
    ChildProgram child_;
    ScriptedTerminal terminal_;
};

}  // namespace mazewalk::testing
