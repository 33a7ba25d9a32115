// The sixteen PC text colours on an ANSI terminal.
//
// An attribute byte is background x 16 + foreground in the PC order (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light gray, 8 to 15
// their bright forms). Bit 7 is a bright background, never blinking. ANSI
// numbers its colours in another order (red is 1, blue 4), so the SGR numbers
// go through a table; in 24-bit mode the exact PC palette is sent instead.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include <tui/screen/colour.h>

namespace tui::terminal {

enum class ColourMode {
    Ansi16,      // SGR 30-37 / 90-97 foregrounds, 40-47 / 100-107 backgrounds
    TrueColour,  // SGR 38;2;r;g;b and 48;2;r;g;b with the PC palette
    // xterm's 256 as SGR 38;5;n and 48;5;n; the sixteen go as in Ansi16.
    Palette256,
};

// How GoogleTest shows a mode: "Ansi16", "TrueColour", "Palette256".
void PrintTo(ColourMode mode, std::ostream* out);

// The mode a terminal declares through COLORTERM: 24-bit for "truecolor" or
// "24bit", 16 colours for anything else or none (nullptr).
ColourMode colourModeFor(const char* colorterm);

// The variables that tell where the program runs; nullptr for one not set.
struct TerminalEnvironment {
    const char* colorterm = nullptr;
    const char* term = nullptr;
    const char* sty = nullptr;   // set by GNU screen in its windows
    const char* tmux = nullptr;  // set by tmux in its panes
};

// GNU screen shows 24-bit colours as shades of gray, and its windows often
// inherit COLORTERM=truecolor from the terminal around it: inside screen (STY
// set, or TERM starting with "screen" outside tmux) 16 colours whatever
// COLORTERM says.
bool insideGnuScreen(const TerminalEnvironment& environment);
ColourMode colourModeFor(const TerminalEnvironment& environment);
// The same where the terminfo entry says how many colours the terminal has:
// a terminal that declares no 24-bit colours but has 256 gets those.
ColourMode colourModeFor(const TerminalEnvironment& environment, int terminfoColours);
// The same for this process's environment.
ColourMode colourModeFromEnvironment();
// This process's TERM, COLORTERM, STY and TMUX.
TerminalEnvironment environmentOfThisProcess();

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const Rgb&) const = default;
};

// The PC's own colours, in PC order. Brown is #AA5500, not dark yellow.
inline constexpr std::array<Rgb, 16> PC_PALETTE = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::uint8_t foregroundOf(std::uint8_t attribute) {
    return attribute & 0x0F;
}
constexpr std::uint8_t backgroundOf(std::uint8_t attribute) {
    return attribute >> 4;
}

// The SGR parameter that selects a PC colour (0 to 15) as foreground, e.g.
// "31" for red or "38;2;170;0;0" in 24-bit mode; no escape, no terminator.
std::string_view foregroundParameter(ColourMode mode, std::uint8_t colour);
// The same for a background: "41", or "48;2;170;0;0".
std::string_view backgroundParameter(ColourMode mode, std::uint8_t colour);

// A colour of the screen model as the terminal gets it: the default and the
// sixteen as they are; one of the 256 as itself, or on a 16-colour terminal
// as the nearest of the sixteen (its own sixteen are those, in ANSI order);
// RGB as itself in 24-bit mode, the nearest of the 256's cube and grays in
// 256-colour mode, the nearest of the PC palette in 16-colour mode.
screen::Colour colourForMode(ColourMode mode, screen::Colour colour);

// Writes the SGR parameter that selects a colour (one colourForMode gave) as
// foreground or background: "39", "31", "38;5;208", "48;2;1;2;3", at most
// LONGEST_COLOUR_PARAMETER bytes; returns the end of what it wrote.
inline constexpr std::size_t LONGEST_COLOUR_PARAMETER = 16;
char* writeForegroundParameter(char* out, ColourMode mode, screen::Colour colour);
char* writeBackgroundParameter(char* out, ColourMode mode, screen::Colour colour);

// The RGB value of one of xterm's 256 (its own sixteen taken as the PC's).
Rgb paletteRgb(std::uint8_t index);

}  // namespace tui::terminal
