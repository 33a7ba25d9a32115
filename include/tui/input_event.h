// What a program is handed when it waits for input: a key, a click or a
// step of the mouse wheel over a cell of the screen, text typed that no key
// code holds, or the screen's new size.
//
// The mouse is a second way to give the commands the keys give: every object
// that reads mouse events turns a click into the few keys it stands for on
// that screen, so a click never does anything a key could not.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

#include <tui/keys.h>

namespace tui {

struct MouseEvent {
    enum class Kind : std::uint8_t {
        LeftClick,   // the first button pressed and released on the same cell
        RightClick,  // the same with the right-hand button
        WheelUp,     // one step of the wheel away from the user
        WheelDown,   // one step towards the user
    };
    Kind kind;
    // The cell, 0-based, on the screen.
    int column;
    int row;
    bool operator==(const MouseEvent&) const = default;
};

// How GoogleTest shows a mouse event: "left click on column 6, row 1".
void PrintTo(const MouseEvent& mouse, std::ostream* out);

// The screen took a new size. Only programs of the modern layer are handed
// one; the classic programs keep their 80 x 25 screen whatever the window.
struct ResizeEvent {
    int columns;
    int rows;
    bool operator==(const ResizeEvent&) const = default;
};

void PrintTo(const ResizeEvent& resize, std::ostream* out);

// Characters typed or pasted that code page 437 has no key code for (李,
// ø, an emoji with its modifier): one or more grapheme clusters of clean
// UTF-8, in the order they came. A character code page 437 has always comes
// as its key, so "Søren" typed is the keys S, r, e, n around the text "ø".
// Only programs of the modern layer are handed one; the classic programs
// know code page 437 alone.
struct TextInput {
    std::string utf8;
    bool operator==(const TextInput&) const = default;
};

void PrintTo(const TextInput& text, std::ostream* out);

using InputEvent = std::variant<KeyCode, MouseEvent, ResizeEvent, TextInput>;

// The mouse event in an input, or null for a key.
inline const MouseEvent* mouseEventOf(const InputEvent& input) {
    return std::get_if<MouseEvent>(&input);
}

// The text typed in an input, or null for anything else.
inline const TextInput* textInputOf(const InputEvent& input) {
    return std::get_if<TextInput>(&input);
}

}  // namespace tui
