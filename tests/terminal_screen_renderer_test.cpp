#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <tui/cp437.h>

#include "vt/screen_renderer.h"
#include "vt_model.h"

namespace tui::terminal {
namespace {

using testing::DEFAULT_COLOUR;
using testing::TRUE_COLOUR;
using testing::VirtualTerminal;
using testing::VtCell;

// The low four bits are the foreground and the high four the background, so 0x07 is colour 7 on
// colour 0.
constexpr std::uint8_t START_ATTRIBUTE = 0x07;
// A cell equal to this counts as not drawn until the program has drawn there or the whole screen
// is defined. Both the character and the attribute must match, so a space in other colours is a
// drawn cell.
constexpr ScreenCell BLANK = makeCell(' ', START_ATTRIBUTE);
// What the user's shell left on the terminal before the program started.
constexpr VtCell USER_TEXT{U'u', 3, 5};

// Eight bytes, as is SYNC_END, so bracketing an update adds 16 bytes.
constexpr std::string_view SYNC_BEGIN = "\x1b[?2026h";
constexpr std::string_view SYNC_END = "\x1b[?2026l";

// The console's side of an update: the cells, the cursor, the defined flag.
struct Screen {
    ScreenArray cells;
    // Empty means the program has not placed the cursor, which differs from a position in row 25,
    // just below the last row, where the cursor is placed but must be hidden.
    std::optional<CursorPosition> cursor;
    // While false, cells that are still the starting blank and were never drawn keep what the
    // terminal had there. Once true, blanks belong to the program too.
    bool wholeScreenDefined = false;

    Screen() { cells.fill(BLANK); }
    ScreenView view() const { return {cells, cursor, wholeScreenDefined, START_ATTRIBUTE}; }
    // Cells are stored row after row, and nothing here checks the range: column 80 of row 5 would
    // land on column 0 of row 6.
    ScreenCell& at(int column, int row) { return cells[row * SCREEN_COLUMNS + column]; }
};

// The ANSI index of each PC colour 0 to 7, written out independently of the
// renderer's own table.
int expectedColour(ColourMode mode, int pcColour) {
    // Red and blue trade places between the two orders, which swaps bits 0 and 2 of the index: PC
    // 1 becomes 4 and PC 3 becomes 6, while 0, 2, 5 and 7 stay.
    static constexpr int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Colours 8 to 15 reuse the table and add 8, so PC 14 gives ANSI[6] + 8 = 11.
    if (mode == ColourMode::Ansi16) return ANSI[pcColour % 8] + (pcColour >= 8 ? 8 : 0);
    const Rgb rgb = PC_PALETTE[pcColour];
    // The shifts bind tighter than the ors. Colour 14, which is 255, 255, 85, packs to 0xFFFF55
    // with the TRUE_COLOUR mark added, so it cannot be mistaken for an ANSI index.
    return TRUE_COLOUR | rgb.red << 16 | rgb.green << 8 | rgb.blue;
}

VtCell expectedCell(ColourMode mode, ScreenCell cell) {
    const std::uint8_t attribute = cellAttribute(cell);
    // All four high bits go to the background, so 0xC7 means the bright background 12 and not a
    // blinking 4.
    return {cp437Glyph(cellCharacter(cell)).codePoint, expectedColour(mode, attribute & 0x0F),
            expectedColour(mode, attribute >> 4)};
}

// --- The bytes of small updates ----------------------------------------------

// A screen that the program has filled with light gray 'a's and the terminal
// already shows: every change after that is a small update.
class ShownScreen : public ::testing::Test {
  protected:
    // Renders once so that the renderer takes the 'a's as shown, colours 0x07 as set and the
    // cursor as hidden. The tests can then expect strings without that preamble, and the bytes of
    // this first render are dropped by the next update.
    explicit ShownScreen(ColourMode mode = ColourMode::Ansi16) : renderer_(mode) {
        screen_.cells.fill(makeCell('a', START_ATTRIBUTE));
        screen_.wholeScreenDefined = true;
        renderer_.render(screen_.view(), out_);
    }

    // Returns just the bytes of this update, since render replaces what out_ held. Calling it also
    // moves the renderer on: a second call with the same screen gives an empty string.
    std::string update() {
        renderer_.render(screen_.view(), out_);
        return out_;
    }

    Screen screen_;
    ScreenRenderer renderer_;
    std::string out_;
};

struct CellChange {
    int column;
    int row;
    ScreenCell cell;
};

// The body is the complete expected output, compared for equality, so a stray cursor, colour or
// bracket sequence fails the case as well.
struct UpdateCase {
    const char* name;
    std::vector<CellChange> changes;
    std::string body;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name for a
// failing parameter instead of a dump of its bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

// ShownScreen derives from the plain Test class, so the parameter has to come in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SmallUpdates : public ShownScreen, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(SmallUpdates, SendChangedCellsTheShortestWay) {
    for (const CellChange& change : GetParam().changes) {
        screen_.at(change.column, change.row) = change.cell;
    }
    EXPECT_EQ(update(), GetParam().body);
}

// X and Y carry the starting colours, so drawing them after a ShownScreen render needs no colour
// sequence.
constexpr ScreenCell X = makeCell('X', START_ATTRIBUTE);
constexpr ScreenCell Y = makeCell('Y', START_ATTRIBUTE);

// Sequences count from 1, so cell {10, 5} is reached with row 6, column 11. After X at column 1
// the cursor stands at 2, and reaching 5 costs four bytes either as 3C or as 6G; the absolute form
// wins the tie. From 11 to 13 the forward step is shorter, 2C against 14G. After column 79 the
// cursor position is not relied on, so the next row gets a full placement. Code 196 may be drawn
// two columns wide, so the cell after it is placed by absolute column, while code 176 needs none.
INSTANTIATE_TEST_SUITE_P(
    Renderer, SmallUpdates,
    ::testing::Values(
        UpdateCase{"OneCell", {{10, 5, X}}, "\x1b[6;11HX"},
        UpdateCase{"NeighboursNeedNoMove", {{10, 5, X}, {11, 5, Y}}, "\x1b[6;11HXY"},
        UpdateCase{"OneCellGapIsAForwardStep", {{10, 5, X}, {12, 5, Y}}, "\x1b[6;11HX\x1b[CY"},
        UpdateCase{"ShortJumpForward", {{10, 5, X}, {13, 5, Y}}, "\x1b[6;11HX\x1b[2CY"},
        UpdateCase{"AbsoluteColumnWhenNotLonger", {{1, 5, X}, {5, 5, Y}}, "\x1b[6;2HX\x1b[6GY"},
        UpdateCase{"FirstColumnLeavesColumnOut", {{0, 7, X}}, "\x1b[8HX"},
        UpdateCase{"DownToTheSameColumn", {{10, 5, X}, {11, 7, Y}}, "\x1b[6;11HX\x1b[2BY"},
        UpdateCase{"BackspaceAndDown", {{10, 5, X}, {10, 6, Y}}, "\x1b[6;11HX\b\x1b[BY"},
        UpdateCase{"TopRowLeavesRowOut", {{4, 0, X}}, "\x1b[;5HX"},
        UpdateCase{"TopLeftCell", {{0, 0, X}}, "\x1b[HX"},
        UpdateCase{"NextRowAfterTheLastColumn", {{79, 5, X}, {0, 6, Y}}, "\x1b[6;80HX\x1b[7HY"},
        UpdateCase{"ForegroundOnly", {{10, 5, makeCell('X', 0x01)}}, "\x1b[6;11H\x1b[34mX"},
        UpdateCase{"BackgroundOnly", {{10, 5, makeCell('X', 0x47)}}, "\x1b[6;11H\x1b[41mX"},
        UpdateCase{"BothColours", {{10, 5, makeCell('X', 0x1E)}}, "\x1b[6;11H\x1b[93;44mX"},
        UpdateCase{"BrightBackground", {{10, 5, makeCell('X', 0xC7)}}, "\x1b[6;11H\x1b[101mX"},
        UpdateCase{"ColourChangesBack",
                   {{10, 5, makeCell('X', 0x02)}, {11, 5, Y}},
                   "\x1b[6;11H\x1b[32mX\x1b[37mY"},
        UpdateCase{"SameNewColourOnce",
                   {{10, 5, makeCell('X', 0x02)}, {11, 5, makeCell('Y', 0x02)}},
                   "\x1b[6;11H\x1b[32mXY"},
        UpdateCase{"AmbiguousGlyphPlacesTheNextCell",
                   {{10, 5, makeCell(196, START_ATTRIBUTE)}, {11, 5, Y}},
                   "\x1b[6;11H\xe2\x94\x80\x1b[12GY"},
        UpdateCase{"NarrowGlyphNeedsNoPlacing",
                   {{10, 5, makeCell(176, START_ATTRIBUTE)}, {11, 5, Y}},
                   "\x1b[6;11H\xe2\x96\x91Y"}),
    [](const auto& info) { return std::string(info.param.name); });

// An update that reaches the terminal in one write cannot tear; a longer one
// is bracketed so the terminal shows it as one frame. Row after row of
// changed cells, each row one placement and 80 glyphs.
TEST_F(ShownScreen, OnlyUpdatesOverAKilobyteAreBracketed) {
    struct Case {
        int rows;
        bool bracketed;
    };
    // Twelve rows are 960 glyph bytes and 50 bytes of placements, 1010 in all, and thirteen rows
    // come to 1095, so these two cases sit on either side of the limit.
    for (const Case c : {Case{1, false}, Case{12, false}, Case{13, true}, Case{25, true}}) {
        // Cells alternate between X and Y because the cases share one screen: a cell set to the
        // letter it already shows would not be sent, and the byte count would fall short.
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < SCREEN_COLUMNS; ++column)
                screen_.at(column, row) = screen_.at(column, row) == X ? Y : X;
        }
        const std::string sent = update();
        EXPECT_EQ(sent.starts_with(SYNC_BEGIN) && sent.ends_with(SYNC_END), c.bracketed)
            << c.rows << " rows, " << sent.size() << " bytes";
        // The limit applies to the update without its brackets, so the 16 bytes of the two markers
        // are taken off first.
        const std::size_t payload = sent.size() - (c.bracketed ? 16 : 0);
        EXPECT_EQ(payload > LARGEST_UNBRACKETED_UPDATE, c.bracketed) << c.rows << " rows";
        // Starting at 1 skips the opening marker, so the next match has to be the closing one at
        // the very end. An unbracketed update must hold no marker at all.
        EXPECT_EQ(sent.find("\x1b[?2026", c.bracketed ? 1 : 0),
                  c.bracketed ? sent.size() - SYNC_END.size() : std::string::npos);
    }
}

// Runs on a terminal with rep, ech and el (and bce): each form where it is
// shorter than the cells, never over a cell the program did not change.
TEST_F(ShownScreen, RunsOfOneCellGoAsRepeatsAndErasesWhereShorter) {
    renderer_.setRunCapabilities({true, true, true});
    // Code 196 is otherwise followed by a placement of the next cell, which would break up the
    // run. Known to be narrow, it can be repeated like a letter.
    renderer_.setAmbiguousWidth(AmbiguousWidth::Narrow);
    const ScreenCell line = makeCell(196, START_ATTRIBUTE);
    // Attribute 0x17 keeps foreground 7 and changes the background alone, so the expected strings
    // set just colour 44.
    const ScreenCell blank = makeCell(' ', 0x17);
    struct Case {
        const char* name;
        int row, first, last;
        ScreenCell cell;
        std::string sent;
    };
    // A repeat count leaves out the glyph already sent: ten line cells are one glyph and 9b, eight
    // letters are Y and 7b. Two letters stay as they are, since a repeat sequence is longer than
    // the one letter it would save. Blanks from column 60 to 79 reach the line end and take the
    // three-byte K, while 20 blanks inside the row need a counted X.
    const std::vector<Case> cases = {
        {"RepeatedLine", 2, 10, 19, line, "\x1b[3;11H\xe2\x94\x80\x1b[9b"},
        {"TwoLetters", 3, 10, 11, X, "\x1b[4;11HXX"},
        {"RepeatedLetters", 4, 10, 17, Y, "\x1b[5;11HY\x1b[7b"},
        {"BlanksInTheRow", 5, 10, 29, blank, "\x1b[6;11H\x1b[44m\x1b[20X"},
        {"FewBlanksAsSpaces", 6, 10, 14, blank, "\x1b[7;11H\x1b[44m     "},
        {"BlanksToTheLineEnd", 7, 60, 79, blank, "\x1b[8;61H\x1b[44m\x1b[K"},
    };
    for (const Case& c : cases) {
        for (int column = c.first; column <= c.last; ++column)
            screen_.at(column, c.row) = c.cell;
        // A letter of the first colours after the run, so each case starts alike.
        screen_.at(0, 20) = screen_.at(0, 20) == X ? Y : X;
        // Just the beginning is compared, because the move to row 20 and its letter follow the
        // run. That letter also puts the background back, and without it the next blank case would
        // start with 44 already set and send no colour.
        const std::string sent = update();
        EXPECT_TRUE(sent.starts_with(c.sent)) << c.name << ": " << ::testing::PrintToString(sent);
    }
}

TEST(ScreenRenderer, AnEraseToTheLineEndNeverTakesTheUsersText) {
    ScreenRenderer renderer(ColourMode::Ansi16, AmbiguousWidth::Narrow);
    renderer.setRunCapabilities({true, true, true});
    Screen screen;
    const ScreenCell blank = makeCell(' ', 0x17);
    // Thirty coloured blanks end at column 69. The screen is not defined as a whole, so columns 70
    // to 79 still belong to the user, and the run has to go as a counted erase of 30.
    for (int column = 40; column < 70; ++column)
        screen.at(column, 5) = blank;
    std::string out;
    renderer.render(screen.view(), out);
    EXPECT_EQ(out.find("\x1b[K"), std::string::npos) << "columns 70 to 79 were never written";
    EXPECT_NE(out.find("\x1b[30X"), std::string::npos) << out;
}

TEST(Terminfo, OffersTheRunsOnlyWhereTheEntryHasThem) {
    EXPECT_EQ(runCapabilitiesFor("xterm-256color"), (RunCapabilities{true, true, true}));
    EXPECT_EQ(runCapabilitiesFor("screen"), RunCapabilities{}) << "no bce, no rep";
    // A type that cannot be found and a null type both have to give the empty set, which leaves
    // the renderer sending plain cells.
    EXPECT_EQ(runCapabilitiesFor("no-such-terminal-type"), RunCapabilities{});
    EXPECT_EQ(runCapabilitiesFor(nullptr), RunCapabilities{});
}

TEST_F(ShownScreen, AnUnchangedScreenSendsNoBytes) {
    EXPECT_EQ(update(), "");
}

// Rows run from 0 to 24, so row 25 is off the screen. The second position there sends nothing
// although its column differs, because the cursor is already hidden.
TEST_F(ShownScreen, CursorIsShownWhereTheProgramPlacesItAndHiddenOffTheScreen) {
    screen_.cursor = CursorPosition{3, 2};
    EXPECT_EQ(update(), "\x1b[3;4H\x1b[?25h");
    screen_.cursor = CursorPosition{0, 25};
    EXPECT_EQ(update(), "\x1b[?25l");
    screen_.cursor = CursorPosition{5, 25};
    EXPECT_EQ(update(), "");
}

TEST_F(ShownScreen, CursorComesBackToItsCellAfterTheCells) {
    screen_.cursor = CursorPosition{3, 2};
    // This update puts the visible cursor in place first. Drawing X then drags it away, and the
    // expected bytes bring it back without hiding or showing it again.
    update();
    screen_.at(10, 5) = X;
    EXPECT_EQ(update(), "\x1b[6;11HX\x1b[3;4H");
}

class ShownTrueColourScreen : public ShownScreen {
  protected:
    ShownTrueColourScreen() : ShownScreen(ColourMode::TrueColour) {}
};

// Attribute 0x6E is foreground 14 on background 6. Both colours travel in one sequence, foreground
// first, with the palette's own values instead of ANSI indices.
TEST_F(ShownTrueColourScreen, SendsThePcPalette) {
    screen_.at(10, 5) = makeCell('X', 0x6E);
    EXPECT_EQ(update(), "\x1b[6;11H\x1b[38;2;255;255;85;48;2;170;85;0mX");
}

// --- The untouched terminal and the final clear --------------------------------

TEST(ScreenRenderer, AFreshConsoleSendsNothing) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    // The old text proves that render empties the string even when it has nothing to send. Callers
    // that apply or measure the output after each render depend on this.
    std::string out = "stale";
    renderer.render(Screen().view(), out);
    EXPECT_EQ(out, "");
}

// Nothing is known about the terminal's colours before the first drawn cell, so foreground and
// background are both set even though X has the starting attribute. The cursor is hidden in the
// same update because the program has not placed it.
TEST(ScreenRenderer, FirstCellSetsBothColoursAndHidesAnUnplacedCursor) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    screen.at(10, 5) = X;
    std::string out;
    renderer.render(screen.view(), out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[6;11H\x1b[37;40mX");
}

TEST(ScreenRenderer, BlankScreenInStartColoursClearsToTheTerminalsOwnColoursOnce) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    screen.at(10, 5) = X;
    std::string out;
    renderer.render(screen.view(), out);
    screen.cells.fill(BLANK);
    screen.wholeScreenDefined = true;
    screen.cursor = CursorPosition{0, 0};
    renderer.render(screen.view(), out);
    // The colour reset has to come before the erase, because terminals with background colour
    // erase fill with the colour in force. The cursor was hidden by the first render, so it is
    // placed and then shown. The render after this one sends nothing, so the clear happens once.
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
    renderer.render(screen.view(), out);
    EXPECT_EQ(out, "");
}

// After the clear the terminal's blanks are in its own colours, so a screen
// drawn next is drawn whole, blanks included.
TEST(ScreenRenderer, ScreenDrawnAfterTheClearIsSentWhole) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    screen.wholeScreenDefined = true;
    std::string out;
    // This render produces the clear, and its bytes are dropped on purpose: the terminal below is
    // given the second update alone, which therefore has to contain a glyph for each of the
    // screen's cells.
    renderer.render(screen.view(), out);
    screen.at(10, 5) = X;
    renderer.render(screen.view(), out);

    VirtualTerminal terminal;
    terminal.fill(USER_TEXT);
    terminal.apply(out);
    EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
    EXPECT_EQ(terminal.writes().size(), std::size_t{SCREEN_CELLS});
}

// Invalidating drops the record of what the terminal shows but keeps the record of which cells the
// program wrote. The terminal sees just the second output, so its ten writes are the repaint, and
// the user's text at column 19 has to survive.
TEST(ScreenRenderer, InvalidateRepaintsOnlyWhatTheProgramWrote) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    for (int column = 20; column < 30; ++column)
        screen.at(column, 12) = makeCell('#', 0x1F);
    std::string out;
    renderer.render(screen.view(), out);
    renderer.invalidate();
    renderer.render(screen.view(), out);

    VirtualTerminal terminal;
    terminal.fill(USER_TEXT);
    terminal.apply(out);
    EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
    EXPECT_EQ(terminal.writes().size(), 10u);
    EXPECT_EQ(terminal.cell(20, 12), expectedCell(ColourMode::Ansi16, makeCell('#', 0x1F)));
    EXPECT_EQ(terminal.cell(19, 12), USER_TEXT);
}

// Where the terminal backend may try a glyph out: two neighbouring cells the
// next update draws, so that even a wide rendering is overwritten whole.
TEST(ScreenRenderer, FirstCellPairToDrawIsTwoNeighboursTheUpdateDraws) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    screen.at(3, 0) = makeCell('a', 0x1E);
    screen.at(78, 1) = screen.at(79, 1) = makeCell('b', 0x1E);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), std::nullopt)
        << "a lone cell, and a pair past the last column";
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 78), 1 * SCREEN_COLUMNS + 78);

    screen.at(5, 2) = screen.at(6, 2) = makeCell(219, 0x1E);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), 2 * SCREEN_COLUMNS + 5);
    std::string out;
    renderer.render(screen.view(), out);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), std::nullopt) << "all shown";

    // Column 6 was shown by the render above, so column 7 is a single pending cell and makes no
    // pair.
    screen.at(7, 2) = makeCell('c', 0x1E);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), std::nullopt)
        << "its neighbour is unchanged";
    // Blanks in the starting colours that were never sent now have to be drawn, so the first pair
    // is at the top left corner.
    screen.wholeScreenDefined = true;
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), 0)
        << "the cells never sent are drawn once the whole screen is defined";
    screen.cells.fill(BLANK);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 2, 77), std::nullopt)
        << "a clear to the terminal's colours draws no cell";
}

// Row 0 holds a run of three from column 2 and a run of five from column 10, and row 1 a run of
// three from column 77. Asking for four therefore skips the first run and returns 10, and asking
// for three with 1 as the last starting column finds none, as the earliest starts at 2.
TEST(ScreenRenderer, FirstCellRunToDrawIsTheFirstRunLongEnoughThatStartsInTime) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    Screen screen;
    for (const int column : {2, 3, 4, 10, 11, 12, 13, 14})
        screen.at(column, 0) = makeCell('a', 0x1E);
    for (int column = 77; column < SCREEN_COLUMNS; ++column)
        screen.at(column, 1) = makeCell('b', 0x1E);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 1, 79), 2);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 3, 76), 2);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 4, 76), 10);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 6, 76), std::nullopt);
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 3, 1), std::nullopt)
        << "no run starts early enough";
    EXPECT_EQ(renderer.firstCellRunToDraw(screen.view(), 6, 79), std::nullopt)
        << "no run is that long";
}

// --- Scripted sequences of screens against the virtual terminal ------------

// Random drawing as the interface objects do it: boxes, text runs, single
// cells, boxes put back to the starting blank, cursor moves, and clearScreen.
class Script {
  public:
    // The same seed replays the same script with the same standard library. Distributions may give
    // other numbers elsewhere, so a failing seed need not fail on another platform.
    explicit Script(unsigned seed) : random_(seed) {}

    // Of ten equally likely choices, two fill a box, one blanks a box, two write text, two set
    // single cells and one moves the cursor. One does nothing and one clears a quarter of the
    // time, so about one step in forty is a clear.
    void step(Screen& screen) {
        switch (number(0, 9)) {
            case 0:
            case 1:
                box(screen, randomCell());
                break;
            case 2:
                // Blanking drawn cells matters before the first clear: those cells must then show
                // blanks in the starting colours, while blanks laid on untouched cells must leave
                // the user's text alone.
                box(screen, BLANK);
                break;
            case 3:
            case 4:
                textRun(screen);
                break;
            case 5:
            case 6:
                singleCells(screen);
                break;
            case 7:
                moveCursor(screen);
                break;
            case 8:
                break;  // a wait with nothing new
            case 9:
                if (number(0, 3) == 0) clearScreen(screen);
                break;
        }
    }

    // Sets all three parts of the screen together. Nothing in the script turns wholeScreenDefined
    // off again, so from the first clear on no user text may be left.
    void clearScreen(Screen& screen) {
        screen.cells.fill(BLANK);
        screen.wholeScreenDefined = true;
        screen.cursor = CursorPosition{0, 0};
    }

  private:
    // Both ends are included, so number(0, 3) == 0 holds one time in four.
    int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    // Box drawing and shades are the ambiguous-width glyphs a wide terminal
    // trips over, so they come often.
    ScreenCell randomCell() {
        static constexpr std::uint8_t CHARACTERS[] = {'A', 'z', ' ', 0,   1,   127, 176, 177,
                                                      196, 201, 205, 219, 220, 250, 254};
        // One cell in four takes any of the 256 codes and the rest come from the list, so the
        // awkward glyphs stay frequent while the whole set still turns up.
        const std::uint8_t character = number(0, 3) == 0
                                           ? static_cast<std::uint8_t>(number(0, 255))
                                           : CHARACTERS[number(0, std::size(CHARACTERS) - 1)];
        return makeCell(character, static_cast<std::uint8_t>(number(0, 255)));
    }

    void box(Screen& screen, ScreenCell fill) {
        const int left = number(0, 79), top = number(0, 24);
        // Drawing the far edges from the near ones onward means a box is never empty and never
        // leaves the screen; it may be one cell or all of them.
        const int right = number(left, 79), bottom = number(top, 24);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column)
                screen.at(column, row) = fill;
        }
    }

    void textRun(Screen& screen) {
        const std::uint8_t attribute = static_cast<std::uint8_t>(number(0, 255));
        int column = number(0, 79);
        const int row = number(0, 24);
        // Stops at the right edge, since at() would carry column 80 over into the next row.
        for (int length = number(1, 30); length > 0 && column < SCREEN_COLUMNS; --length) {
            // Takes just the character of a random cell and keeps one attribute for the whole run,
            // which gives the renderer stretches without a colour change.
            screen.at(column++, row) = makeCell(cellCharacter(randomCell()), attribute);
        }
    }

    void singleCells(Screen& screen) {
        for (int count = number(1, 5); count > 0; --count) {
            // The two arguments may be evaluated in either order, so the same seed can hit other
            // cells under another compiler.
            screen.at(number(0, 79), number(0, 24)) = randomCell();
        }
    }

    void moveCursor(Screen& screen) {
        // Covers the three cursor states: on the screen, placed below it and not placed at all.
        switch (number(0, 2)) {
            case 0:
                screen.cursor = CursorPosition{number(0, 79), number(0, 24)};
                break;
            case 1:
                screen.cursor = CursorPosition{0, 25};
                break;
            case 2:
                screen.cursor.reset();
                break;
        }
    }

    std::mt19937 random_;
};

bool blankInStartColours(const Screen& screen) {
    return std::all_of(screen.cells.begin(), screen.cells.end(),
                       [](ScreenCell cell) { return cell == BLANK; });
}

// Runs once for each pair of colour mode and glyph width, and offers the checks that compare a
// Screen with a VirtualTerminal. The derived fixtures reuse the checks, but not the tests, which
// GoogleTest registers under the fixture they are written for.
class ScriptedScreens
    : public ::testing::TestWithParam<std::tuple<ColourMode, bool /* ambiguous wide */>> {
  protected:
    ColourMode mode() const { return std::get<0>(GetParam()); }
    bool ambiguousWide() const { return std::get<1>(GetParam()); }

    // The terminal holds the array's glyph and colours in every cell the
    // program wrote, and the user's text everywhere else.
    void expectTerminalShows(const Screen& screen, const VirtualTerminal& terminal) {
        // A fully defined screen with nothing but starting blanks is shown as a clear, so its
        // cells have the terminal's own default colours and not 7 on 0. This also holds when blank
        // boxes, and not clearScreen, emptied it.
        const bool clearedToDefault = screen.wholeScreenDefined && blankInStartColours(screen);
        for (int index = 0; index < SCREEN_CELLS; ++index) {
            const ScreenCell cell = screen.cells[index];
            // The record grows from what each call sees, so this has to run after each step. A
            // cell drawn and blanked again between two calls would still be expected to show the
            // user's text.
            if (cell != BLANK) everWritten_[index] = true;
            // The clear has to be tested first, because a cleared screen is also a defined one and
            // would otherwise be expected in the starting colours.
            const VtCell expected = clearedToDefault ? VtCell{}
                                    : screen.wholeScreenDefined || everWritten_[index]
                                        ? expectedCell(mode(), cell)
                                        : USER_TEXT;
            ASSERT_EQ(terminal.cell(index % SCREEN_COLUMNS, index / SCREEN_COLUMNS), expected)
                << "column " << index % SCREEN_COLUMNS << ", row " << index / SCREEN_COLUMNS;
        }
    }

    // A terminal that draws some glyphs two columns wide garbles the cell
    // after them, but every glyph must still land in its own cell.
    void expectEveryGlyphInItsCell(const Screen& screen, const VirtualTerminal& terminal) {
        for (const VirtualTerminal::Write& write : terminal.writes()) {
            const ScreenCell cell = screen.cells[write.row * SCREEN_COLUMNS + write.column];
            // Compares code points alone, since the cells and colours next to a wide glyph cannot
            // be relied on. A glyph that slid one column would meet the character of another cell
            // here, unless both are the same.
            ASSERT_EQ(write.codePoint, cp437Glyph(cellCharacter(cell)).codePoint)
                << "column " << write.column << ", row " << write.row;
        }
    }

    void expectCursor(const Screen& screen, const VirtualTerminal& terminal) {
        // With no position from the program there is nothing to compare, so neither visibility nor
        // place is checked.
        if (!screen.cursor.has_value()) return;
        if (!screen.cursor->onScreen()) {
            EXPECT_FALSE(terminal.cursorVisible());
            return;
        }
        EXPECT_TRUE(terminal.cursorVisible());
        EXPECT_EQ(terminal.cursorColumn(), screen.cursor->column);
        EXPECT_EQ(terminal.cursorRow(), screen.cursor->row);
    }

    struct Bytes {
        std::size_t reference = 0;
        std::size_t renderer = 0;
    };

    // Plays one script of screens through both renderers, drawing over the
    // user's text and then clearing; the terminal follows the second one and
    // must show every screen right. Returns what each renderer sent.
    Bytes playThroughBoth(unsigned seed, ScreenRenderer& reference, ScreenRenderer& renderer,
                          VirtualTerminal& terminal) {
        Script script(seed);
        Screen screen;
        terminal.fill(USER_TEXT);
        std::string out;
        Bytes bytes;
        // Both renderers get the same screens and write into the same string, so each size has to
        // be added before the next render replaces it. The terminal is applied last and thus
        // follows the second renderer alone; the first is there for its byte count.
        for (int step = 0; step < 400; ++step) {
            if (step == 150) script.clearScreen(screen);
            script.step(screen);
            reference.render(screen.view(), out);
            bytes.reference += out.size();
            renderer.render(screen.view(), out);
            bytes.renderer += out.size();
            terminal.apply(out);
            EXPECT_EQ(terminal.errors(), std::vector<std::string>{}) << "step " << step;
            expectTerminalShows(screen, terminal);
            expectCursor(screen, terminal);
            // An ASSERT inside the helpers leaves just the helper, so the failure has to be looked
            // up here to end the script. The totals returned then cover the steps played so far.
            if (::testing::Test::HasFailure()) break;
        }
        return bytes;
    }

    // GoogleTest builds a new fixture for each test, so this starts out all false. A test that
    // plays more than one script has to clear it in between, or cells of the earlier script would
    // no longer be expected to show user text.
    std::array<bool, SCREEN_CELLS> everWritten_{};
};

TEST_P(ScriptedScreens, TerminalShowsWhatTheProgramDrew) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        everWritten_.fill(false);
        Script script(seed);
        Screen screen;
        // Renderer, terminal and screen are made anew for each seed, because the renderer's record
        // is right just for the terminal that has received all its output.
        ScreenRenderer renderer(mode());
        VirtualTerminal terminal(ambiguousWide());
        terminal.fill(USER_TEXT);
        std::string out;
        for (int step = 0; step < 400; ++step) {
            // Programs draw over the user's text for a while, then clear.
            if (step == 150) script.clearScreen(screen);
            script.step(screen);
            renderer.render(screen.view(), out);
            terminal.apply(out);
            ASSERT_EQ(terminal.errors(), std::vector<std::string>{}) << "step " << step;
            if (ambiguousWide()) {
                expectEveryGlyphInItsCell(screen, terminal);
            } else {
                expectTerminalShows(screen, terminal);
            }
            expectCursor(screen, terminal);
            // The first output has been applied by now, so the string can be reused. An empty
            // second result shows that the renderer recorded everything it had just sent, cursor
            // included.
            renderer.render(screen.view(), out);
            ASSERT_EQ(out, "") << "step " << step << ": a second update of the same screen";
        }
    }
}

// Nothing is sent twice: every glyph of an update is a cell that changed or
// one the terminal has not been sent since it was last cleared.
TEST_P(ScriptedScreens, SendsOnlyChangedCells) {
    Script script(7);
    Screen screen;
    ScreenArray previous = screen.cells;
    // Marks the cells sent since the last clear. An unchanged cell may be sent the first time, for
    // instance when the screen becomes defined as a whole, but not again.
    std::array<bool, SCREEN_CELLS> sent{};
    ScreenRenderer renderer(mode());
    VirtualTerminal terminal(ambiguousWide());
    std::string out;
    for (int step = 0; step < 400; ++step) {
        if (step == 150) script.clearScreen(screen);
        script.step(screen);
        renderer.render(screen.view(), out);
        terminal.apply(out);
        // Has to come before the glyphs of the same update are checked, because an erase removes
        // what was sent earlier and makes each cell due again.
        if (out.find("\x1b[2J") != std::string::npos) sent.fill(false);
        // Relies on writes() giving the glyphs of the latest apply; those of earlier steps would
        // look like cells sent without a change.
        for (const VirtualTerminal::Write& write : terminal.writes()) {
            const int index = write.row * SCREEN_COLUMNS + write.column;
            ASSERT_TRUE(screen.cells[index] != previous[index] || !sent[index])
                << "step " << step << ": column " << write.column << ", row " << write.row;
            sent[index] = true;
        }
        // Updated after the check, so that the next step is compared with the screen the terminal
        // has just been given.
        previous = screen.cells;
    }
}

// On a terminal known to draw ambiguous glyphs one column wide the cursor
// needs no placing after them: the same screens for fewer bytes.
class NarrowTerminal : public ScriptedScreens {};

TEST_P(NarrowTerminal, KnownNarrowShowsTheSameScreensForFewerBytes) {
    ScreenRenderer assumingWide(mode());
    ScreenRenderer renderer(mode(), AmbiguousWidth::Narrow);
    VirtualTerminal terminal(ambiguousWide());
    const Bytes sent = playThroughBoth(3, assumingWide, renderer, terminal);
    // Whole numbers stand in for a factor of 0.9: if the reference sent 1000 bytes, the renderer
    // has to stay below 900.
    EXPECT_LT(sent.renderer * 10, sent.reference * 9) << "at least a tenth fewer";
}

// Where the terminal offers repeats and erases, runs of one cell cost less;
// the screens are the same.
class TerminalWithRuns : public ScriptedScreens {};

TEST_P(TerminalWithRuns, RepeatsAndErasesShowTheSameScreensForFewerBytes) {
    // Both renderers know the glyphs to be narrow, so the saving measured below comes from the
    // repeats and erases alone.
    ScreenRenderer plain(mode(), AmbiguousWidth::Narrow);
    ScreenRenderer renderer(mode(), AmbiguousWidth::Narrow);
    renderer.setRunCapabilities({true, true, true});
    VirtualTerminal terminal(false);
    const Bytes sent = playThroughBoth(5, plain, renderer, terminal);
    EXPECT_LT(sent.renderer * 10, sent.reference * 9) << "at least a tenth fewer";
}

// Goes into the generated test names, which GoogleTest limits to letters, digits and underscores.
std::string modeName(ColourMode mode) {
    return mode == ColourMode::Ansi16 ? "Ansi16" : "TrueColour";
}

// Both colour modes on a terminal that draws ambiguous glyphs one column wide.
std::string narrowName(const ::testing::TestParamInfo<ScriptedScreens::ParamType>& info) {
    return modeName(std::get<0>(info.param));
}
// The width is fixed to false, because these fixtures tell the renderer that ambiguous glyphs are
// narrow and a wide terminal would contradict that. Two combinations remain, so the colour mode
// alone makes the names unique.
const auto NARROW_MODES = ::testing::Combine(
    ::testing::Values(ColourMode::Ansi16, ColourMode::TrueColour), ::testing::Values(false));

INSTANTIATE_TEST_SUITE_P(Renderer, TerminalWithRuns, NARROW_MODES, narrowName);

INSTANTIATE_TEST_SUITE_P(Renderer, NarrowTerminal, NARROW_MODES, narrowName);

// Two colour modes and two widths give four runs, with names such as TrueColourAmbiguousWide.
INSTANTIATE_TEST_SUITE_P(Renderer, ScriptedScreens,
                         ::testing::Combine(::testing::Values(ColourMode::Ansi16,
                                                              ColourMode::TrueColour),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return modeName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "AmbiguousWide" : "Narrow");
                         });

// --- A terminal in an 8-bit character set -------------------------------------

constexpr VirtualTerminal::Behaviour LATIN_ONE_TERMINAL{false, false, false, false};
constexpr int FIRST_CODE_ROW = 5;

// Every code once, from row 5 on, in the starting colours.
Screen everyCode() {
    Screen screen;
    // Indexes straight through the rows: 256 codes fill rows 5 to 7 and the first 16 columns of
    // row 8. Code 32 comes out equal to BLANK, so its cell counts as not drawn.
    for (int code = 0; code < 256; ++code)
        screen.cells[FIRST_CODE_ROW * SCREEN_COLUMNS + code] =
            makeCell(static_cast<std::uint8_t>(code), START_ATTRIBUTE);
    return screen;
}

// One update of the screen by a renderer for an 8-bit terminal with these
// characters of its own.
std::string renderForEightBits(const Screen& screen, const EightBitCharacters& characters,
                               RunCapabilities runs = {}) {
    ScreenRenderer renderer(ColourMode::Ansi16);
    renderer.setGlyphSet(GlyphSet::Ascii);
    renderer.setEightBitCharacters(characters);
    renderer.setRunCapabilities(runs);
    std::string out;
    renderer.render(screen.view(), out);
    return out;
}

std::ptrdiff_t c1Bytes(std::string_view bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char byte) {
        // Where char is signed, the byte 0x80 would compare as -128 and never be counted, so it is
        // made unsigned first.
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x80 && value <= 0x9F;
    });
}

// Between two pieces of a double frame, which come from the line-drawing set
// (drawn single), each letter goes as its own byte, with that set out.
TEST(EightBitTerminal, ShowsTheLettersOfItsSetAsTheirBytes) {
    struct Case {
        const char* name;
        std::uint8_t code;
        char byte;
    };
    const std::vector<Case> cases = {{"EAcute", 0x82, '\xe9'},  {"UUmlaut", 0x81, '\xfc'},
                                     {"NTilde", 0xA4, '\xf1'},  {"Pound", 0x9C, '\xa3'},
                                     {"OneHalf", 0xAB, '\xbd'}, {"NoBreakSpace", 0xFF, '\xa0'},
                                     {"Section", 0x15, '\xa7'}, {"SharpS", 0xE1, '\xdf'}};
    for (const Case& c : cases) {
        Screen screen;
        screen.at(10, 5) = makeCell(0xC9, START_ATTRIBUTE);  // ╔
        screen.at(11, 5) = makeCell(c.code, START_ATTRIBUTE);
        screen.at(12, 5) = makeCell(0xCD, START_ATTRIBUTE);  // ═
        const std::string sent = renderForEightBits(screen, latinOneCharacters());
        // The sequence \x1b(0 brings in the line-drawing set, where l is the corner and q the
        // horizontal line, and \x1b(B takes it out. The letter's byte has to fall between the two,
        // or it would be read in the wrong set.
        EXPECT_NE(sent.find(std::string("\x1b(0l\x1b(B") + c.byte + "\x1b(0q\x1b(B"),
                  std::string::npos)
            << c.name << ": " << ::testing::PrintToString(sent);
        VirtualTerminal terminal(LATIN_ONE_TERMINAL);
        terminal.apply(sent);
        EXPECT_EQ(terminal.cell(11, 5).codePoint, cp437Glyph(c.code).codePoint) << c.name;
        // Cells 10 to 12 were drawn, so a cursor at 13 shows that the letter took a single column.
        EXPECT_EQ(terminal.cursorColumn(), 13) << c.name << ": one column, as any byte there";
        EXPECT_EQ(terminal.errors(), std::vector<std::string>{}) << c.name;
    }
}

TEST(EightBitTerminal, RepeatsTheLettersOfItsSet) {
    Screen screen;
    for (int column = 10; column < 20; ++column)
        screen.at(column, 5) = makeCell(0x82, START_ATTRIBUTE);  // é
    const std::string sent = renderForEightBits(screen, latinOneCharacters(), {true, true, true});
    // Ten cells go as one byte and nine repeats, so a letter above 0x7F has to qualify for repeats
    // just as an ASCII one does.
    EXPECT_NE(sent.find("\xe9\x1b[9b"), std::string::npos) << ::testing::PrintToString(sent);
    VirtualTerminal terminal(LATIN_ONE_TERMINAL);
    terminal.apply(sent);
    for (int column = 10; column < 20; ++column)
        EXPECT_EQ(terminal.cell(column, 5).codePoint, U'é') << "column " << column;
}

// Frames, shades, blocks and every other glyph the set lacks keep their
// stand-ins byte for byte; what the set has shows as itself.
TEST(EightBitTerminal, EveryGlyphItsSetLacksKeepsItsStandIn) {
    const EightBitCharacters latinOne = latinOneCharacters();
    Screen lacking = everyCode();
    // Cells whose character Latin-1 has become 'a', which leaves only glyphs that have to look the
    // same with and without the table. The two outputs can then be compared whole.
    for (ScreenCell& cell : lacking.cells) {
        const char32_t codePoint = cp437Glyph(cellCharacter(cell)).codePoint;
        if (codePoint >= 0xA0 && codePoint <= 0xFF) cell = makeCell('a', START_ATTRIBUTE);
    }
    EXPECT_EQ(renderForEightBits(lacking, latinOne), renderForEightBits(lacking, {}));

    VirtualTerminal withSet(LATIN_ONE_TERMINAL);
    withSet.apply(renderForEightBits(everyCode(), latinOne));
    VirtualTerminal asciiOnly(LATIN_ONE_TERMINAL);
    asciiOnly.apply(renderForEightBits(everyCode(), {}));
    int ownCharacters = 0;
    for (int code = 0; code < 256; ++code) {
        const int column = code % SCREEN_COLUMNS;
        // Undoes the layout of everyCode: code 200 is at column 40 of row 7.
        const int row = FIRST_CODE_ROW + code / SCREEN_COLUMNS;
        const char32_t codePoint = cp437Glyph(static_cast<std::uint8_t>(code)).codePoint;
        if (codePoint >= 0xA0 && codePoint <= 0xFF) {
            ++ownCharacters;
            EXPECT_EQ(withSet.cell(column, row).codePoint, codePoint) << "code " << code;
        } else {
            EXPECT_EQ(withSet.cell(column, row), asciiOnly.cell(column, row)) << "code " << code;
        }
    }
    EXPECT_EQ(ownCharacters, 55) << "the Latin-1 characters of code page 437";
    EXPECT_EQ(withSet.errors(), std::vector<std::string>{});
}

// 0x80 to 0x9F are C1 controls there: never sent, not even for a set that
// would name them (every code as its own byte, say).
TEST(EightBitTerminal, NeverGetsAByteFrom80To9F) {
    // Maps each code to its own value, so the codes from 0x80 to 0x9F ask for exactly the bytes
    // that must not be sent.
    EightBitCharacters everyByte{};
    for (int code = 0; code < 256; ++code)
        everyByte[code] = static_cast<std::uint8_t>(code);
    for (const EightBitCharacters& characters : {latinOneCharacters(), everyByte}) {
        // The runs are tried as well because a character can then reach the output as the start of
        // a repeat. With two tables this makes four renderings.
        for (const RunCapabilities runs : {RunCapabilities{}, RunCapabilities{true, true, true}}) {
            const std::string sent = renderForEightBits(everyCode(), characters, runs);
            EXPECT_EQ(c1Bytes(sent), 0);
            VirtualTerminal terminal(LATIN_ONE_TERMINAL);
            terminal.apply(sent);
            EXPECT_EQ(terminal.c1Controls(), 0);
        }
    }
}

// A set of the terminal's own changes nothing for a terminal that decodes
// UTF-8.
TEST(EightBitTerminal, ItsCharactersLeaveTheUnicodeGlyphsAlone) {
    // Neither renderer has its glyph set changed, so both draw with the default one; the table is
    // the single difference between them.
    ScreenRenderer renderer(ColourMode::Ansi16);
    renderer.setEightBitCharacters(latinOneCharacters());
    ScreenRenderer plain(ColourMode::Ansi16);
    std::string sent;
    std::string plainSent;
    renderer.render(everyCode().view(), sent);
    plain.render(everyCode().view(), plainSent);
    EXPECT_EQ(sent, plainSent);
}

}  // namespace
}  // namespace tui::terminal
