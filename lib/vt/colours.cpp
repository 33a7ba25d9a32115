#include "vt/colours.h"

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

constexpr Parameter ansiParameter(int normalBase, int brightBase, std::uint8_t colour) {
    Parameter parameter;
    const int base = colour < 8 ? normalBase : brightBase;
    parameter.appendNumber(base + ANSI_INDEX[colour % 8]);
    return parameter;
}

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

constexpr ParameterTable PARAMETERS = makeParameterTable();

}  // namespace

ColourMode colourModeFor(const char* colorterm) {
    if (colorterm == nullptr) return ColourMode::Ansi16;
    const bool declaresTrueColour =
        std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0;
    return declaresTrueColour ? ColourMode::TrueColour : ColourMode::Ansi16;
}

bool insideGnuScreen(const TerminalEnvironment& environment) {
    if (environment.sty != nullptr && *environment.sty != '\0') return true;
    const bool inTmux = environment.tmux != nullptr && *environment.tmux != '\0';
    return !inTmux && environment.term != nullptr &&
           std::strncmp(environment.term, "screen", 6) == 0;
}

ColourMode colourModeFor(const TerminalEnvironment& environment) {
    return insideGnuScreen(environment) ? ColourMode::Ansi16 : colourModeFor(environment.colorterm);
}

TerminalEnvironment environmentOfThisProcess() {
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

void PrintTo(ColourMode mode, std::ostream* out) {
    *out << (mode == ColourMode::TrueColour ? "TrueColour" : "Ansi16");
}

}  // namespace tui::terminal
