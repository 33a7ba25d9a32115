// The renderer on surfaces of the screen model: any size, wide characters,
// clusters of several code points, colours brought down to the terminal's,
// the attributes, and the stand-ins of an 8-bit terminal, each checked
// against a virtual terminal that draws by widths of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <tui/screen/surface.h>

#include "surface_terminal.h"
#include "vt/screen_renderer.h"

namespace tui::terminal {
namespace {

using screen::Attributes;
using screen::Cell;
using screen::Colour;
using screen::Point;
using screen::Size;
using screen::Style;
using screen::Surface;
using testing::SurfaceTerminal;

const Style PLAIN{};

// A cluster's cell: two columns where the width says so.
Cell cell(std::string_view text, int width = 1, Style style = PLAIN) {
    return Cell(text, width, style);
}

// Writes ASCII text from a cell on, one cell a character.
void write(Surface& surface, Point at, std::string_view text) {
    for (const char character : text) {
        surface.set(at, cell(std::string_view(&character, 1)));
        ++at.column;
    }
}

// A renderer that takes the terminal as just cleared, with the terminal's
// widths as far as the test says they are known, and the cursor hidden by a
// first update of nothing: what follows is the cells' own bytes.
struct Setup {
    AmbiguousWidth ambiguous = AmbiguousWidth::Narrow;
    WideWidths wide{2, 2};
    GlyphSet glyphs = GlyphSet::Unicode;
};

std::string firstUpdate(const Surface& surface, Setup setup, ColourMode mode = ColourMode::Ansi16) {
    ScreenRenderer renderer(mode, setup.ambiguous);
    renderer.setWideWidths(setup.wide);
    renderer.setGlyphSet(setup.glyphs);
    renderer.assumeErased(surface.size());
    std::string out;
    renderer.render(Surface(surface.size()), std::nullopt, out);
    renderer.render(surface, std::nullopt, out);
    return out;
}

// --- Placing what the terminal draws in other widths ------------------------

struct PlacementCase {
    const char* name;
    // The cluster put at column 2 of a 12-column row that reads
    // "ab" cluster "xyz" up to the last column.
    const char* cluster;
    int width;
    Setup setup;
    SurfaceTerminal::Behaviour terminal;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Whatever the terminal makes of the cluster, everything after it on the row
// is where the surface has it, and the terminal ever drew nothing past its
// edge.
TEST_P(Placement, NothingAfterTheClusterShifts) {
    const PlacementCase& c = GetParam();
    Surface surface({12, 1});
    write(surface, {0, 0}, "ab");
    surface.set({2, 0}, cell(c.cluster, c.width));
    write(surface, {2 + c.width, 0}, "xyz");
    write(surface, {11, 0}, "E");
    SurfaceTerminal terminal({12, 1}, c.terminal);
    terminal.apply(firstUpdate(surface, c.setup));
    EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
    EXPECT_EQ(terminal.cell(0, 0).text, "a");
    EXPECT_EQ(terminal.cell(2 + c.width, 0).text, "x");
    EXPECT_EQ(terminal.cell(4 + c.width, 0).text, "z");
    EXPECT_EQ(terminal.cell(11, 0).text, "E");
}

const SurfaceTerminal::Behaviour MODERN{};
const SurfaceTerminal::Behaviour NO_COMBINING{true, false, 2, 2, false};
const SurfaceTerminal::Behaviour NARROW_EMOJI{true, false, 1, 2, true};
const SurfaceTerminal::Behaviour AMBIGUOUS_WIDE{true, true, 2, 2, true};
const Setup UNKNOWN{AmbiguousWidth::Unknown, {0, 0}, GlyphSet::Unicode};

INSTANTIATE_TEST_SUITE_P(
    Renderer, Placement,
    ::testing::Values(
        PlacementCase{"CjkLetter", "\xe6\x9d\x8e", 2, {}, MODERN},
        PlacementCase{"CjkOfUnknownWidth", "\xe6\x9d\x8e", 2, UNKNOWN, MODERN},
        PlacementCase{"CombiningAccent", "e\xcc\x81", 1, {}, MODERN},
        PlacementCase{"AccentOnATerminalThatDoesNotCombine", "e\xcc\x81", 1, {}, NO_COMBINING},
        PlacementCase{"EmojiWithSkinTone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 2, {}, MODERN},
        PlacementCase{
            "SkinToneDrawnApart", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 2, {}, NO_COMBINING},
        PlacementCase{"FamilyOfJoinedEmoji",
                      "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
                      2,
                      {},
                      NO_COMBINING},
        PlacementCase{"EmojiDrawnNarrowUnknown", "\xf0\x9f\x98\x80", 2, UNKNOWN, NARROW_EMOJI},
        PlacementCase{"EmojiDrawnNarrowKnown",
                      "\xf0\x9f\x98\x80",
                      2,
                      {AmbiguousWidth::Narrow, {1, 2}},
                      NARROW_EMOJI},
        PlacementCase{"LetterOfAmbiguousWidthDrawnWide",
                      "\xc3\xb8",
                      1,
                      {AmbiguousWidth::Narrow, {2, 2}, GlyphSet::AmbiguousNarrow},
                      AMBIGUOUS_WIDE},
        PlacementCase{"LetterOfAmbiguousWidthUnknown", "\xc3\xb8", 1, UNKNOWN, AMBIGUOUS_WIDE},
        PlacementCase{"BoxDrawingDrawnWide",
                      "\xe2\x94\x80",
                      1,
                      {AmbiguousWidth::Narrow, {2, 2}, GlyphSet::AmbiguousNarrow},
                      AMBIGUOUS_WIDE}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the terminal's widths are known to match the cells, nothing is
// placed again: a row of CJK letters goes as its bytes and no more.
TEST(SurfaceRenderer, KnownWidthsNeedNoPlacements) {
    Surface surface({8, 1});
    for (int column = 0; column < 8; column += 2)
        surface.set({column, 0}, cell("\xe6\x9d\x8e", 2));
    EXPECT_EQ(firstUpdate(surface, {}), "\xe6\x9d\x8e\xe6\x9d\x8e\xe6\x9d\x8e\xe6\x9d\x8e");
}

// A wide character drawn narrow would leave its second column as the
// terminal had it: a space goes there.
TEST(SurfaceRenderer, AWideCharacterDrawnNarrowGetsItsSecondColumnCleared) {
    Surface surface({4, 1});
    surface.set({0, 0}, cell("\xf0\x9f\x98\x80", 2));
    SurfaceTerminal terminal({4, 1}, NARROW_EMOJI);
    terminal.fill("S");
    terminal.apply(firstUpdate(surface, {AmbiguousWidth::Narrow, {1, 2}}));
    EXPECT_EQ(terminal.cell(1, 0).text, " ");
    EXPECT_EQ(terminal.cell(2, 0).text, "S") << "the terminal's cells the surface has as blanks";
}

TEST(SurfaceRenderer, WideCharactersAtTheRightEdgeStayWholeOrBlank) {
    Surface surface({6, 1});
    write(surface, {0, 0}, "abcd");
    surface.set({4, 0}, cell("\xe6\x9d\x8e", 2));
    SurfaceTerminal terminal({6, 1}, MODERN);
    ScreenRenderer renderer(ColourMode::Ansi16, AmbiguousWidth::Narrow);
    renderer.setWideWidths({2, 2});
    renderer.assumeErased(surface.size());
    std::string out;
    renderer.render(surface, std::nullopt, out);
    terminal.apply(out);
    EXPECT_EQ(terminal.cell(4, 0).text, "\xe6\x9d\x8e");
    EXPECT_TRUE(terminal.cell(5, 0).continuation);

    surface.set({5, 0}, cell("\xe6\x9d\x8e", 2));  // no room: a blank
    renderer.render(surface, std::nullopt, out);
    terminal.apply(out);
    EXPECT_EQ(terminal.cell(4, 0).text, " ");
    EXPECT_EQ(terminal.cell(5, 0).text, " ");
    EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
}

// --- Only what changed, on a screen of any size ---------------------------

TEST(SurfaceRenderer, ALargeScreenSendsOnlyTheCellThatChanged) {
    Surface surface({200, 60});
    for (int row = 0; row < 60; ++row)
        write(surface, {0, row}, std::string(200, static_cast<char>('a' + row % 26)));
    ScreenRenderer renderer(ColourMode::TrueColour, AmbiguousWidth::Narrow);
    renderer.assumeErased(surface.size());
    std::string out;
    renderer.render(surface, std::nullopt, out);
    SurfaceTerminal terminal({200, 60}, MODERN);
    terminal.apply(out);

    surface.set({150, 45}, cell("Z", 1, Style{Colour::rgb(1, 2, 3), {}}));
    renderer.render(surface, std::nullopt, out);
    EXPECT_EQ(out, "\x1b[46;151H\x1b[38;2;1;2;3mZ");
    renderer.render(surface, std::nullopt, out);
    EXPECT_EQ(out, "") << "nothing changed, nothing sent";
    terminal.apply(out);
    EXPECT_EQ(terminal.cell(199, 59).text, "h");
}

TEST(SurfaceRenderer, ASurfaceOfAnotherSizeIsDrawnWhole) {
    Surface small({3, 2});
    write(small, {0, 0}, "abc");
    ScreenRenderer renderer(ColourMode::Ansi16, AmbiguousWidth::Narrow);
    renderer.assumeErased(small.size());
    std::string out;
    renderer.render(small, std::nullopt, out);
    Surface larger({5, 2});
    write(larger, {0, 1}, "de");
    renderer.render(larger, Point{1, 1}, out);
    SurfaceTerminal terminal({5, 2}, MODERN);
    terminal.fill("S");
    terminal.apply(out);
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(terminal.cell(column, 0).text, " ") << column;
    EXPECT_EQ(terminal.cell(1, 1).text, "e");
    EXPECT_EQ(terminal.cursor(), (Point{1, 1}));
}

// --- Colours brought down to the terminal's ---------------------------------

struct ColourCase {
    const char* name;
    ColourMode mode;
    Style style;
    // The SGR of the cell.
    const char* sgr;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourDownConversion : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourDownConversion, SendsTheColourTheTerminalHas) {
    Surface surface({1, 1});
    surface.set({0, 0}, cell("x", 1, GetParam().style));
    EXPECT_EQ(firstUpdate(surface, {}, GetParam().mode), std::string(GetParam().sgr) + "x");
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ColourDownConversion,
    ::testing::Values(
        ColourCase{
            "RgbIn24Bit", ColourMode::TrueColour, {Colour::rgb(1, 2, 3), {}}, "\x1b[38;2;1;2;3m"},
        ColourCase{
            "PaletteIn24Bit", ColourMode::TrueColour, {Colour::palette(208), {}}, "\x1b[38;5;208m"},
        ColourCase{"SixteenIn24BitAsPcPalette",
                   ColourMode::TrueColour,
                   {Colour::Brown, {}},
                   "\x1b[38;2;170;85;0m"},
        ColourCase{"RgbToTheCube",
                   ColourMode::Palette256,
                   {Colour::rgb(255, 135, 0), {}},
                   "\x1b[38;5;208m"},
        ColourCase{"RgbToTheGrays",
                   ColourMode::Palette256,
                   {Colour::rgb(128, 128, 128), {}},
                   "\x1b[38;5;244m"},
        ColourCase{"SixteenIn256GoAsAnsi", ColourMode::Palette256, {Colour::Blue, {}}, "\x1b[34m"},
        ColourCase{"RgbToTheNearestPcColour",
                   ColourMode::Ansi16,
                   {Colour::rgb(250, 250, 80), {}},
                   "\x1b[93m"},
        ColourCase{
            "CubeToTheNearestPcColour", ColourMode::Ansi16, {Colour::palette(196), {}}, "\x1b[31m"},
        ColourCase{"PaletteSixteenAsIs", ColourMode::Ansi16, {Colour::palette(9), {}}, "\x1b[91m"},
        ColourCase{"BackgroundToTheNearest",
                   ColourMode::Ansi16,
                   {Colour::White, Colour::rgb(0, 0, 160)},
                   "\x1b[97;44m"},
        ColourCase{
            "DefaultForegroundOnColour", ColourMode::Ansi16, {Colour{}, Colour::Red}, "\x1b[41m"},
        ColourCase{"Attributes",
                   ColourMode::Ansi16,
                   {Colour{}, Colour{}, Attributes::Bold | Attributes::Underline},
                   "\x1b[1;4m"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceRenderer, OnlyTheAttributesThatChangeAreTurnedOnOrOff) {
    Surface surface({2, 1});
    surface.set({0, 0}, cell("a", 1, Style{{}, {}, Attributes::Bold | Attributes::Underline}));
    surface.set({1, 0}, cell("b", 1, Style{{}, {}, Attributes::Italic | Attributes::Underline}));
    EXPECT_EQ(firstUpdate(surface, {}), "\x1b[1;4ma\x1b[22;3mb");
}

TEST(SurfaceRenderer, ColoursOnATerminalOfUnknownStateStartFromAReset) {
    Surface surface({1, 1});
    surface.set({0, 0}, cell("a", 1, Style{Colour::Red, {}, Attributes::Reverse}));
    ScreenRenderer renderer(ColourMode::Ansi16, AmbiguousWidth::Narrow);
    std::string out;
    renderer.render(surface, std::nullopt, out);
    EXPECT_NE(out.find("\x1b[0;7;31;49ma"), std::string::npos) << out;
}

// --- A terminal that does not decode UTF-8 -------------------------------------

struct EightBitCase {
    const char* name;
    const char* cluster;
    int width;
    const char* sent;
};

void PrintTo(const EightBitCase& c, std::ostream* out) {
    *out << c.name;
}

class EightBitStandIns : public ::testing::TestWithParam<EightBitCase> {};

// In Latin-1: its letters as their bytes, code page 437's glyphs by their
// stand-ins, anything else as '?', a wide character as two columns of it;
// never a byte the terminal takes for a control.
TEST_P(EightBitStandIns, SendsOnlyWhatTheSetHas) {
    Surface surface({3, 1});
    surface.set({0, 0}, cell(GetParam().cluster, GetParam().width));
    ScreenRenderer renderer(ColourMode::Ansi16, AmbiguousWidth::Narrow);
    renderer.setGlyphSet(GlyphSet::Ascii);
    renderer.setEightBitCharacters(latinOneCharacters());
    renderer.setEightBitSet(latinOneSet());
    renderer.assumeErased(surface.size());
    std::string out;
    renderer.render(surface, std::nullopt, out);
    EXPECT_EQ(out, GetParam().sent + std::string("\x1b[?25l"));
    SurfaceTerminal terminal({3, 1}, {false, false, 1, 1, false});
    terminal.apply(out);
    EXPECT_EQ(terminal.c1Controls(), 0);
    EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, EightBitStandIns,
    ::testing::Values(EightBitCase{"LatinOneLetterBeyondCodePage437", "\xc3\xb8", 1, "\xf8"},
                      EightBitCase{"LatinOneLetterOfCodePage437", "\xc3\xa9", 1, "\xe9"},
                      EightBitCase{"LetterOfNoSet", "\xc5\x82", 1, "?"},
                      EightBitCase{"Replacement", "\xef\xbf\xbd", 1, "?"},
                      EightBitCase{"LetterWithAMark", "e\xcc\x81", 1, "?"},
                      EightBitCase{"WideLetter", "\xe6\x9d\x8e", 2, "? "},
                      EightBitCase{"BoxDrawingInTheLineDrawingSet", "\xe2\x94\x80", 1,
                                   "\x1b(0q\x1b(B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceRenderer, WithoutTheSetsLettersAnEightBitTerminalGetsQuestionMarks) {
    Surface surface({1, 1});
    surface.set({0, 0}, cell("\xc3\xb8"));
    EXPECT_EQ(firstUpdate(surface, {AmbiguousWidth::Narrow, {2, 2}, GlyphSet::Ascii}), "?");
}

TEST(SurfaceRenderer, ATerminalDrawingAmbiguousWideGetsAQuestionMarkForTheReplacement) {
    Surface surface({1, 1});
    surface.set({0, 0}, cell("\xef\xbf\xbd"));
    EXPECT_EQ(firstUpdate(surface, {AmbiguousWidth::Narrow, {2, 2}, GlyphSet::AmbiguousNarrow}),
              "?");
}

}  // namespace
}  // namespace tui::terminal
