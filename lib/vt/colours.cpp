/*
 * Turns screen colours into the SGR parameters a terminal understands, after settling from the
 * environment how many colours it can show. colourForMode() first reduces a colour to what the
 * mode offers, and the write functions then put its digits into the caller's buffer. Parameters
 * for the sixteen PC colours come from a table built at compile time; the others are written digit
 * by digit. PC and ANSI order differ by swapping red with blue and yellow with cyan, so indexes
 * are translated wherever one order meets the other.
 */
#include "vt/colours.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "vt/fixed_string.h"

namespace tui::terminal {
namespace {

// ANSI colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white) of each PC colour 0 to 7; the bright ones follow suit.
constexpr std::array<int, 8> ANSI_INDEX = {0, 4, 2, 6, 1, 5, 3, 7};

// A parameter string built once at compile time, so a colour change costs
// one copy and no number formatting: "38;2;170;170;170" is the longest.
using Parameter = FixedString<20>;

// Colours 8 to 15 take the bright base with the index of their dark form: PC colour 12 gives 90 +
// ANSI_INDEX[4] = 91.
constexpr Parameter ansiParameter(int normalBase, int brightBase, std::uint8_t colour) {
    Parameter parameter;
    const int base = colour < 8 ? normalBase : brightBase;
    parameter.appendNumber(base + ANSI_INDEX[colour % 8]);
    return parameter;
}

// Colour 6 with "38;2" gives "38;2;170;85;0".
constexpr Parameter rgbParameter(std::string_view introducer, std::uint8_t colour) {
    Parameter parameter;
    parameter.append(introducer);
    const Rgb rgb = PC_PALETTE[colour];
    for (const int component : {rgb.red, rgb.green, rgb.blue}) {
        parameter.append(";");
        parameter.appendNumber(component);
    }
    return parameter;
}

struct ParameterTable {
    std::array<Parameter, 16> ansiForeground, ansiBackground, rgbForeground, rgbBackground;
};

constexpr ParameterTable makeParameterTable() {
    ParameterTable table;
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
        table.ansiForeground[colour] = ansiParameter(30, 90, colour);
        table.ansiBackground[colour] = ansiParameter(40, 100, colour);
        table.rgbForeground[colour] = rgbParameter("38;2", colour);
        table.rgbBackground[colour] = rgbParameter("48;2", colour);
    }
    return table;
}

// Lives as long as the program, so the views that foregroundParameter() and backgroundParameter()
// return into it stay valid.
constexpr ParameterTable PARAMETERS = makeParameterTable();

}  // namespace

ColourMode colourModeFor(const char* colorterm) {
    if (colorterm == nullptr) return ColourMode::Ansi16;
    // The whole value must match, in lower case; anything else counts as no declaration.
    const bool declaresTrueColour =
        std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0;
    return declaresTrueColour ? ColourMode::TrueColour : ColourMode::Ansi16;
}

// A variable set to nothing counts as not set. TMUX only rules out the test of TERM, which tmux
// may also set to a "screen" name; a non-empty STY decides by itself.
bool insideGnuScreen(const TerminalEnvironment& environment) {
    if (environment.sty != nullptr && *environment.sty != '\0') return true;
    const bool inTmux = environment.tmux != nullptr && *environment.tmux != '\0';
    return !inTmux && environment.term != nullptr &&
           std::strncmp(environment.term, "screen", 6) == 0;
}

ColourMode colourModeFor(const TerminalEnvironment& environment) {
    return insideGnuScreen(environment) ? ColourMode::Ansi16 : colourModeFor(environment.colorterm);
}

ColourMode colourModeFor(const TerminalEnvironment& environment, int terminfoColours) {
    const ColourMode declared = colourModeFor(environment);
    if (declared == ColourMode::TrueColour) return declared;
    // Inside GNU screen the declared mode is Ansi16 whatever COLORTERM says, but a terminfo entry
    // with 256 colours still raises it to Palette256 here.
    return terminfoColours >= 256 ? ColourMode::Palette256 : ColourMode::Ansi16;
}

TerminalEnvironment environmentOfThisProcess() {
    // The pointers belong to the process environment and are not copies, so later changes to these
    // variables may make them invalid.
    return TerminalEnvironment{std::getenv("COLORTERM"), std::getenv("TERM"), std::getenv("STY"),
                               std::getenv("TMUX")};
}

ColourMode colourModeFromEnvironment() {
    return colourModeFor(environmentOfThisProcess());
}

std::string_view foregroundParameter(ColourMode mode, std::uint8_t colour) {
    const Parameter& parameter = mode == ColourMode::TrueColour
                                     ? PARAMETERS.rgbForeground[colour & 0x0F]
                                     : PARAMETERS.ansiForeground[colour & 0x0F];
    return parameter.view();
}

std::string_view backgroundParameter(ColourMode mode, std::uint8_t colour) {
    const Parameter& parameter = mode == ColourMode::TrueColour
                                     ? PARAMETERS.rgbBackground[colour & 0x0F]
                                     : PARAMETERS.ansiBackground[colour & 0x0F];
    return parameter.view();
}

namespace {

using screen::Colour;

// The PC colour index of each ANSI index 0 to 7.
constexpr std::array<std::uint8_t, 8> PC_INDEX = {0, 4, 2, 6, 1, 5, 3, 7};
// The six levels of each part of xterm's colour cube.
constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};

int squaredDistance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

std::uint8_t nearestPcColour(Rgb rgb) {
    std::uint8_t best = 0;
    for (std::uint8_t index = 1; index < PC_PALETTE.size(); ++index) {
        // Strictly nearer, so a tie keeps the lower index: (255, 135, 0) is 9725 from both brown
        // (6) and light red (12), and brown wins.
        if (squaredDistance(rgb, PC_PALETTE[index]) < squaredDistance(rgb, PC_PALETTE[best])) {
            best = index;
        }
    }
    return best;
}

// The levels are unevenly spaced, so they are compared one by one. A value halfway keeps the lower
// level: 115 is 20 from both 95 and 135 and gives level 1.
int nearestCubeLevel(int value) {
    int best = 0;
    for (int level = 1; level < 6; ++level) {
        if (std::abs(CUBE_LEVELS[level] - value) < std::abs(CUBE_LEVELS[best] - value))
            best = level;
    }
    return best;
}

// Of the cube and the grays, never the sixteen: those are the terminal's own
// and may be anything.
std::uint8_t nearestPaletteColour(Rgb rgb) {
    const int red = nearestCubeLevel(rgb.red);
    const int green = nearestCubeLevel(rgb.green);
    const int blue = nearestCubeLevel(rgb.blue);
    const auto cube = static_cast<std::uint8_t>(16 + 36 * red + 6 * green + blue);
    const int average = (rgb.red + rgb.green + rgb.blue) / 3;
    // The grays are 8, 18, ... 238, and subtracting 3 before dividing picks the nearest: an
    // average of 12 gives step 0 and 13 gives step 1. The clamp keeps a near-white average of 255
    // at step 23 instead of 25.
    const int grayStep = std::clamp((average - 3) / 10, 0, 23);
    const auto gray = static_cast<std::uint8_t>(232 + grayStep);
    // The gray must be strictly nearer to win. For (128, 128, 128) the cube offers 102, which is
    // 135 in each part, while gray 244 is exactly 128, so 244 is chosen.
    return squaredDistance(rgb, paletteRgb(gray)) < squaredDistance(rgb, paletteRgb(cube)) ? gray
                                                                                           : cube;
}

std::uint8_t pcIndexOfAnsi(std::uint8_t ansi) {
    // The swap of orders is the same in both directions, and the bright half keeps its offset:
    // ANSI 9 gives PC_INDEX[1] + 8 = 12.
    return static_cast<std::uint8_t>(PC_INDEX[ansi % 8] + (ansi >= 8 ? 8 : 0));
}

Rgb rgbOf(Colour colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

char* writeText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Writes no leading zeros but keeps inner ones, so 105 comes out as "105". Holds for 0 to 999,
// which covers colour parts and palette indexes.
char* writeNumber(char* out, int value) {
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// The mode matters only for the sixteen, which become exact PC values in 24-bit mode. Palette and
// RGB colours are written as they are, so colourForMode() must have reduced them first. No
// terminator is written, and the caller provides the room.
char* writeParameter(char* out, ColourMode mode, Colour colour, bool foreground) {
    switch (colour.kind()) {
        case Colour::Kind::Default:
            return writeText(out, foreground ? "39" : "49");
        case Colour::Kind::Sixteen:
            return writeText(out, foreground ? foregroundParameter(mode, colour.index())
                                             : backgroundParameter(mode, colour.index()));
        case Colour::Kind::Palette:
            out = writeText(out, foreground ? "38;5;" : "48;5;");
            return writeNumber(out, colour.index());
        case Colour::Kind::Rgb:
            out = writeText(out, foreground ? "38;2;" : "48;2;");
            out = writeNumber(out, colour.red());
            *out++ = ';';
            out = writeNumber(out, colour.green());
            *out++ = ';';
            return writeNumber(out, colour.blue());
    }
    return out;
}

}  // namespace

Rgb paletteRgb(std::uint8_t index) {
    if (index < 16) return PC_PALETTE[pcIndexOfAnsi(index)];
    if (index >= 232) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    // The cube index is a three-digit number in base 6, red first: 208 - 16 = 192 gives digits 5,
    // 2, 0 and so (255, 135, 0).
    const int cube = index - 16;
    return {static_cast<std::uint8_t>(CUBE_LEVELS[cube / 36]),
            static_cast<std::uint8_t>(CUBE_LEVELS[cube / 6 % 6]),
            static_cast<std::uint8_t>(CUBE_LEVELS[cube % 6])};
}

Colour colourForMode(ColourMode mode, Colour colour) {
    switch (colour.kind()) {
        case Colour::Kind::Default:
        case Colour::Kind::Sixteen:
            return colour;
        case Colour::Kind::Palette:
            if (mode != ColourMode::Ansi16) return colour;
            // The first sixteen have exact counterparts, so only their order changes; the rest are
            // matched by their RGB value.
            if (colour.index() < 16) return Colour::sixteen(pcIndexOfAnsi(colour.index()));
            return Colour::sixteen(nearestPcColour(paletteRgb(colour.index())));
        case Colour::Kind::Rgb:
            if (mode == ColourMode::TrueColour) return colour;
            if (mode == ColourMode::Palette256) {
                return Colour::palette(nearestPaletteColour(rgbOf(colour)));
            }
            return Colour::sixteen(nearestPcColour(rgbOf(colour)));
    }
    return colour;
}

char* writeForegroundParameter(char* out, ColourMode mode, Colour colour) {
    return writeParameter(out, mode, colour, true);
}

char* writeBackgroundParameter(char* out, ColourMode mode, Colour colour) {
    return writeParameter(out, mode, colour, false);
}

void PrintTo(ColourMode mode, std::ostream* out) {
    switch (mode) {
        case ColourMode::Ansi16:
            *out << "Ansi16";
            return;
        case ColourMode::TrueColour:
            *out << "TrueColour";
            return;
        case ColourMode::Palette256:
            *out << "Palette256";
            return;
    }
}

}  // namespace tui::terminal
