// What a program is handed when it waits for input: a key, or a click or a
// step of the mouse wheel over a cell of the screen.
//
// The mouse is a second way to give the commands the keys give: every object
// that reads mouse events turns a click into the few keys it stands for on
// that screen, so a click never does anything a key could not.
#pragma once

#include <cstdint>
#include <iosfwd>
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

using InputEvent = std::variant<KeyCode, MouseEvent, ResizeEvent>;

// The mouse event in an input, or null for a key.
inline const MouseEvent* mouseEventOf(const InputEvent& input) {
    return std::get_if<MouseEvent>(&input);
}

}  // namespace tui
