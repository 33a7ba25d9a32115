// The two commands that leave the maze alone: the walker's speed and the
// program's About text.
#pragma once

#include <array>

namespace mazewalk {

// The About text: lines 0 to 4 make the first page, lines 5 to 10 the second.
// Both pages are as wide as line 3 plus two cells.
inline constexpr int ABOUT_LINE_COUNT = 11;
extern const std::array<const char*, ABOUT_LINE_COUNT> aboutLines;

// Asks for a speed of 1 to 10 until one is given (other values are refused
// silently) and sets the pause per walker step to 1000 - 100 x speed ms.
// The box proposes 5 every time, whatever the current speed.
void searchingSpeedCommand();

// Shows the two About pages, each until a key presses its "Read" button.
void aboutCommand();

}  // namespace mazewalk
