/*
 * Checks how PC colours become SGR parameters and how the environment decides between sixteen
 * colours and 24-bit ones. One table of the sixteen PC colours drives two parameterised tests, one
 * for each colour mode, and each checks foreground and background. Plain tests cover the splitting
 * of an attribute byte, the reading of a COLORTERM value alone, and that value weighed against the
 * signs of screen and tmux. The last test keeps failure messages readable by checking that modes
 * print by name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "vt/colours.h"

namespace tui::terminal {
namespace {

// One PC colour with what each mode must send for it: whole SGR numbers for the sixteen colours,
// and the palette value as 0xRRGGBB.
struct ColourCase {
    std::uint8_t pcColour;
    const char* foreground16;
    const char* background16;
    std::uint32_t rgb;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourCase. The int{} matters: a std::uint8_t would be streamed as a character.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << "PC colour " << int{c.pcColour};
}

class ColourMapping : public ::testing::TestWithParam<ColourCase> {};

// PC order and ANSI order differ: the table is the PC order, the SGR numbers
// the ANSI ones.
INSTANTIATE_TEST_SUITE_P(
    PcColours, ColourMapping,
    ::testing::Values(ColourCase{0, "30", "40", 0x000000}, ColourCase{1, "34", "44", 0x0000AA},
                      ColourCase{2, "32", "42", 0x00AA00}, ColourCase{3, "36", "46", 0x00AAAA},
                      ColourCase{4, "31", "41", 0xAA0000}, ColourCase{5, "35", "45", 0xAA00AA},
                      ColourCase{6, "33", "43", 0xAA5500}, ColourCase{7, "37", "47", 0xAAAAAA},
                      ColourCase{8, "90", "100", 0x555555}, ColourCase{9, "94", "104", 0x5555FF},
                      ColourCase{10, "92", "102", 0x55FF55}, ColourCase{11, "96", "106", 0x55FFFF},
                      ColourCase{12, "91", "101", 0xFF5555}, ColourCase{13, "95", "105", 0xFF55FF},
                      ColourCase{14, "93", "103", 0xFFFF55},
                      ColourCase{15, "97", "107", 0xFFFFFF}));

// Writes the three channels in decimal, as SGR takes them: 0xAA5500 gives 170;85;0. Red needs no
// mask because the table's values have nothing above bit 23.
std::string rgbText(std::uint32_t rgb) {
    return std::to_string(rgb >> 16) + ";" + std::to_string(rgb >> 8 & 0xFF) + ";" +
           std::to_string(rgb & 0xFF);
}

// PC colours have blue in bit 0 and red in bit 2, ANSI the other way round. PC 1 is therefore 34
// and PC 4 is 31, while 0, 2, 5 and 7 keep their place.
TEST_P(ColourMapping, SixteenColourSgrFollowsTheAnsiOrder) {
    EXPECT_EQ(foregroundParameter(ColourMode::Ansi16, GetParam().pcColour),
              GetParam().foreground16);
    EXPECT_EQ(backgroundParameter(ColourMode::Ansi16, GetParam().pcColour),
              GetParam().background16);
}

TEST_P(ColourMapping, TrueColourSgrSendsThePcPalette) {
    EXPECT_EQ(foregroundParameter(ColourMode::TrueColour, GetParam().pcColour),
              "38;2;" + rgbText(GetParam().rgb));
    EXPECT_EQ(backgroundParameter(ColourMode::TrueColour, GetParam().pcColour),
              "48;2;" + rgbText(GetParam().rgb));
}

// The low four bits are the foreground and the high four the background: 0x1E is 14 on 1.
TEST(Colours, AttributeSplitsIntoBackgroundAndForeground) {
    EXPECT_EQ(foregroundOf(0x1E), 14);
    EXPECT_EQ(backgroundOf(0x1E), 1);
    // Bit 7 is a bright background, not blinking.
    EXPECT_EQ(backgroundOf(0xC0), 12);
}

// A value that merely says yes is not enough, and neither is an empty one. The null pointer stands
// for a variable that is not set.
TEST(Colours, TrueColourOnlyWhereTheTerminalDeclaresIt) {
    EXPECT_EQ(colourModeFor("truecolor"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFor("24bit"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFor("yes"), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor(""), ColourMode::Ansi16);
    EXPECT_EQ(colourModeFor(nullptr), ColourMode::Ansi16);
}

// The environment's fields are given in the order COLORTERM, TERM, STY, TMUX, with nullptr for one
// that is not set.
struct PlaceCase {
    const char* where;
    TerminalEnvironment environment;
    ColourMode mode;
};

// COLORTERM is inherited into GNU screen, which cannot show 24-bit colours;
// tmux, whose TERM may also start with "screen", can.
TEST(Colours, GnuScreenGetsSixteenColoursWhateverColortermSays) {
    // The cases fix which sign wins. A non-empty STY gives sixteen colours even with TMUX set;
    // without it, TMUX outweighs a TERM that starts with screen. An empty STY counts as not set.
    const std::vector<PlaceCase> cases = {
        {"a VTE terminal",
         {"truecolor", "xterm-256color", nullptr, nullptr},
         ColourMode::TrueColour},
        {"screen, by STY",
         {"truecolor", "xterm-256color", "1234.pts-0.host", nullptr},
         ColourMode::Ansi16},
        {"screen, by TERM",
         {"truecolor", "screen.xterm-256color", nullptr, nullptr},
         ColourMode::Ansi16},
        {"tmux with TERM=screen",
         {"truecolor", "screen-256color", nullptr, "/tmp/tmux-0/default,1,0"},
         ColourMode::TrueColour},
        {"tmux inside screen",
         {"truecolor", "tmux-256color", "1234.pts-0.host", "/tmp/t,1,0"},
         ColourMode::Ansi16},
        {"screen without COLORTERM", {nullptr, "screen", nullptr, nullptr}, ColourMode::Ansi16},
        {"an empty STY", {"24bit", "xterm", "", nullptr}, ColourMode::TrueColour},
    };
    // The cases share one test, so the name added here tells which of them failed.
    for (const PlaceCase& c : cases)
        EXPECT_EQ(colourModeFor(c.environment), c.mode) << c.where;
}

TEST(ColourModes, ShowByNameInTestReports) {
    EXPECT_EQ(::testing::PrintToString(ColourMode::Ansi16), "Ansi16");
    EXPECT_EQ(::testing::PrintToString(ColourMode::TrueColour), "TrueColour");
}

}  // namespace
}  // namespace tui::terminal
