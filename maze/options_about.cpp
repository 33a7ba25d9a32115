#include "options_about.h"

#include <cstdint>
#include <cstring>

#include <tui/button.h>
#include <tui/console.h>
#include <tui/input_box.h>
#include <tui/painting.h>
#include <tui/window.h>

#include "editing_commands.h"
#include "maze_grid.h"

namespace mazewalk {

const std::array<const char*, ABOUT_LINE_COUNT> aboutLines = {
    "Laboratory work number 2",
    "Algorithm construction,",
    "methode: Fast coming down.",
    "mazewalk is drawn with lib/, its own tiny",
    "packet of text mode interface objects.",
    "\"Quarn interface design\"",
    "made for the mazewalk project.",
    "If you have liked this library,",
    "see README.md in the project's",
    "source tree for how to reach",
    "the mazewalk maintainers.",
};

namespace {

using tui::DEFAULT;

// --- Searching speed ----------------------------------------------------------

constexpr std::uint8_t HINT_FOREGROUND = tui::colour::Red;
constexpr std::uint8_t HINT_BACKGROUND = tui::colour::Blue;

struct HintLine {
    const char* text;
    std::uint8_t column;
    std::uint8_t row;
};

constexpr std::array<HintLine, 4> SPEED_HINTS = {{
    {"Speed must range from 1 to 10", 31, 17},
    {"Indeed, it gives out a delay for walking", 31, 18},
    {"from one \"room\" to another. ", 32, 19},
    {"Normally it have to be set to 5", 31, 20},
}};

void writeSpeedHints() {
    for (const HintLine& hint : SPEED_HINTS) {
        tui::writeAt(hint.text, hint.column, hint.row, HINT_FOREGROUND, HINT_BACKGROUND);
    }
}

// Only a speed the walker knows ends the prompt; anything else is edited again.
std::int64_t askSpeed(tui::InputBox& box) {
    for (;;) {
        const std::int64_t speed = editNumber(box);
        if (speed >= 1 && speed <= 10) return speed;
    }
}

// --- About ----------------------------------------------------------------------

constexpr std::uint8_t PAGE_HEIGHT = 10;
constexpr std::uint8_t PAGE_BACKGROUND = tui::colour::Green;
constexpr std::uint8_t FIRST_PAGE_FOREGROUND = tui::colour::Magenta;
constexpr std::uint8_t SECOND_PAGE_FOREGROUND = tui::colour::Brown;
constexpr int FIRST_PAGE_END = 5;  // lines 0 to 4 on the first page

// Both pages take their width from the credit line, so a longer credit widens them.
std::uint8_t pageWidth() {
    return static_cast<std::uint8_t>(std::strlen(aboutLines[3]) + 2);
}

tui::Window makePage(std::uint8_t top, std::uint8_t foreground) {
    const std::uint8_t halfWidth = pageWidth() / 2;
    return tui::Window(static_cast<std::uint8_t>(40 - halfWidth), top,
                       static_cast<std::uint8_t>(halfWidth + 42), (PAGE_HEIGHT + 25) / 2,
                       foreground, PAGE_BACKGROUND, ' ', DEFAULT, DEFAULT, DEFAULT, 1);
}

// Writes lines first to last - 1, one per row from the page's second
// interior row.
void writePageLines(const tui::Window& page, int first, int last) {
    for (int line = first; line < last; ++line) {
        tui::writeAt(aboutLines[line], static_cast<std::uint8_t>(page.inner().left + 1),
                     static_cast<std::uint8_t>(page.inner().top + 1 + line - first),
                     page.foreground(), page.background());
    }
}

// The button is never hidden by itself: hiding the page restores what lay
// under the whole page, the button included.
void showPageUntilRead(tui::Window& page, tui::Button& read, int first, int last) {
    page.show();
    writePageLines(page, first, last);
    read.show();
    read.press();
    page.hide();
}

}  // namespace

void searchingSpeedCommand() {
    tui::InputBox box("Enter searching speed:", "5", 30, 8);
    tui::Window hints(30, 16, 75, 22, HINT_FOREGROUND, HINT_BACKGROUND, ' ', DEFAULT, DEFAULT,
                      DEFAULT, 1);
    box.show();
    hints.show();
    writeSpeedHints();
    const std::int64_t speed = askSpeed(box);
    program.stepDelayMs = static_cast<std::uint16_t>(1000 - 100 * speed);
    hints.hide();
    box.hide();
}

void aboutCommand() {
    tui::Window first = makePage((25 - PAGE_HEIGHT) / 2, FIRST_PAGE_FOREGROUND);
    // The second page sits one row higher so that its sixth line stays above the button.
    tui::Window second = makePage((25 - PAGE_HEIGHT) / 2 - 1, SECOND_PAGE_FOREGROUND);
    tui::Button read("Read", 38, static_cast<std::uint8_t>(first.inner().top + 6), DEFAULT, DEFAULT,
                     DEFAULT, PAGE_BACKGROUND);
    showPageUntilRead(first, read, 0, FIRST_PAGE_END);
    showPageUntilRead(second, read, FIRST_PAGE_END, ABOUT_LINE_COUNT);
}

}  // namespace mazewalk
