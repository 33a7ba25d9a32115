/*
 * Tests the searching speed prompt and the About pages by queueing keys first and then running the
 * command to its end. What the user would see in between is captured by an onKeyRead callback, and
 * the results are read from program.stepDelayMs and the final screen. The expected About pages are
 * drawn by a small painter, Expected, on a copy of the screen beneath. Program state is global, so
 * it is reset around each fixture test and before each mouse run.
 */
#include "options_about.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "maze_grid.h"
#include "mouse_fixtures.h"

namespace mazewalk {
namespace {

using tui::HeadlessConsole;

// The console is a member, so it already exists when SetUp paints the desktop on it.
class OptionsAbout : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        tui::paintDesktop();
    }
    void TearDown() override { resetProgramState(); }

    HeadlessConsole console;
};

// --- Searching speed ----------------------------------------------------------------

struct SpeedCase {
    const char* typed;  // replaces the proposed "5"; null keeps it
    std::uint16_t pauseMs;
};

// Names the case in a failure message; a null text is spelled out because it can't be streamed as
// a string.
void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << (c.typed ? c.typed : "the proposed 5") << " for " << c.pauseMs << " ms";
}

class SpeedPrompt : public OptionsAbout, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedPrompt, SetsThePausePerStep) {
    // None of the cases expects 123, so a command that leaves the delay alone fails each of them.
    program.stepDelayMs = 123;
    // One Backspace removes the proposed 5, since the cursor starts behind it. With a null text,
    // Enter confirms the 5 as it stands.
    if (GetParam().typed != nullptr) {
        console.pressKeys("Backspace");
        console.typeText(GetParam().typed);
    }
    console.pressKeys("Enter");
    searchingSpeedCommand();
    EXPECT_EQ(program.stepDelayMs, GetParam().pauseMs);
}

// The pause is 1000 - 100 * speed: speed 1 gives 900 ms and speed 10 gives 0. Trailing letters and
// a leading space or plus sign are allowed, so "7xyz" counts as 7.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedPrompt,
                         ::testing::Values(SpeedCase{nullptr, 500}, SpeedCase{"1", 900},
                                           SpeedCase{"2", 800}, SpeedCase{"3", 700},
                                           SpeedCase{"4", 600}, SpeedCase{"5", 500},
                                           SpeedCase{"6", 400}, SpeedCase{"7", 300},
                                           SpeedCase{"8", 200}, SpeedCase{"9", 100},
                                           SpeedCase{"10", 0}, SpeedCase{"7xyz", 300},
                                           SpeedCase{" +9", 100}));

TEST_F(OptionsAbout, SpeedOutOfRangeIsEditedAgainWithoutAMessage) {
    // 0, 11, -3 and a text without digits, each typed over the last, then 7xyz.
    const std::vector<std::string> tries = {"0", "11", "-3", "abc", "7xyz"};
    // Length of the text now in the field, at first the single "5". A refused text stays there, so
    // each round must delete exactly that many characters before typing: 1, 1, 2, 2 and then 3.
    std::size_t previousLength = 1;
    for (const std::string& typed : tries) {
        for (std::size_t i = 0; i < previousLength; ++i)
            console.pressKeys("Backspace");
        console.typeText(typed);
        console.pressKeys("Enter");
        previousLength = typed.size();
    }
    const tui::ScreenArray before = tui::screenCells();
    std::vector<std::string> promptRows;
    // Row 10 holds the prompt; a copy is kept for each key read and checked once the command is
    // over.
    console.onKeyRead([&](std::size_t) { promptRows.push_back(HeadlessConsole::rowText(10)); });
    searchingSpeedCommand();
    EXPECT_EQ(program.stepDelayMs, 300);
    EXPECT_EQ(console.keysLeft(), 0u);
    // A message box would cover the prompt while it waits.
    for (const std::string& row : promptRows)
        EXPECT_EQ(row.substr(32, 22), "Enter searching speed:");
    // The prompt has to put back what it covered, here the desktop.
    EXPECT_EQ(tui::screenCells(), before);
}

TEST_F(OptionsAbout, SpeedPromptShowsItsHintsInRedOnBlue) {
    struct Hint {
        const char* text;
        int column;
        int row;
    };
    const std::vector<Hint> hints = {{"Speed must range from 1 to 10", 31, 17},
                                     {"Indeed, it gives out a delay for walking", 31, 18},
                                     {"from one \"room\" to another. ", 32, 19},
                                     {"Normally it have to be set to 5", 31, 20}};
    std::vector<std::string> texts;
    std::vector<std::vector<std::uint8_t>> colours;
    console.onKeyRead([&](std::size_t) {
        for (const Hint& hint : hints) {
            // The last column is inclusive: 30 characters from column 31 end at column 60.
            const int last = hint.column + static_cast<int>(std::strlen(hint.text)) - 1;
            texts.push_back(HeadlessConsole::rowText(hint.row, hint.column, last));
            colours.push_back(HeadlessConsole::rowAttributes(hint.row, hint.column, last));
        }
    });
    console.pressKeys("Enter");
    searchingSpeedCommand();
    // The callback adds one entry per hint at each key read, so equal sizes also prove that a
    // single key was read.
    ASSERT_EQ(texts.size(), hints.size());
    for (std::size_t i = 0; i < hints.size(); ++i) {
        EXPECT_EQ(texts[i], hints[i].text);
        // 0x14 is red, 4, on blue, 1, and must hold for each cell of the hint, spaces included.
        EXPECT_EQ(colours[i], std::vector<std::uint8_t>(texts[i].size(), 0x14)) << i;
    }
}

// --- About --------------------------------------------------------------------------

constexpr std::uint8_t FRAME_COLOURS = 0x03;         // cyan on black
constexpr std::uint8_t BUTTON_FRAME_COLOURS = 0x27;  // light gray on green
constexpr std::uint8_t BUTTON_LABEL_COLOURS = 0x34;  // red on cyan
// Dark gray on black; a shadow changes only the colours and leaves the characters beneath
// readable.
constexpr std::uint8_t SHADOW_COLOURS = 0x08;

// The screen a page should show, drawn over the screen it opened on.
class Expected {
  public:
    // Works on its own copy, so the screen passed in stays as it was and can serve for several
    // pages.
    explicit Expected(const tui::ScreenArray& beneath) : cells_(beneath) {}

    void text(int column, int row, std::string_view text, std::uint8_t attribute) {
        for (const char ch : text)
            put(column++, row, static_cast<std::uint8_t>(ch), attribute);
    }
    // Both corners are included, hence the + 1: columns 20 to 62 take 43 spaces.
    void fill(int left, int top, int right, int bottom, std::uint8_t attribute) {
        for (int row = top; row <= bottom; ++row)
            text(left, row, std::string(right - left + 1, ' '), attribute);
    }
    void recolour(int left, int top, int right, int bottom, std::uint8_t attribute) {
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                // Reads the character back from the picture, so whatever was drawn there earlier
                // keeps its shape.
                put(column, row, tui::cellCharacter(cells_[row * tui::SCREEN_COLUMNS + column]),
                    attribute);
            }
        }
    }
    // A box on the border of the rectangle from the characters
    // top left, top right, bottom left, bottom right, across, down.
    void frame(int left, int top, int right, int bottom, const char (&pieces)[7],
               std::uint8_t attribute) {
        // The corners are placed separately, so the line between them is two cells shorter than
        // the box: columns 38 to 45 leave 6.
        const std::string across(static_cast<std::size_t>(right - left - 1), pieces[4]);
        text(left, top, pieces[0] + across + pieces[1], attribute);
        text(left, bottom, pieces[2] + across + pieces[3], attribute);
        // The top and bottom rows already have their corners and are left out here.
        for (int row = top + 1; row < bottom; ++row) {
            text(left, row, std::string(1, pieces[5]), attribute);
            text(right, row, std::string(1, pieces[5]), attribute);
        }
    }
    const tui::ScreenArray& cells() const { return cells_; }

  private:
    void put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
        cells_[row * tui::SCREEN_COLUMNS + column] = tui::makeCell(character, attribute);
    }
    tui::ScreenArray cells_;
};

// One About page: the window of columns 19 to 63 from row top to row 17 with
// its shadow, its lines from column 21, the "Read" button at column 38 of row 14.
tui::ScreenArray aboutPage(const tui::ScreenArray& beneath, int top, std::uint8_t foreground,
                           int firstLine, int lastLine, int firstRow) {
    // The high half 2 makes the background green: foreground 5 gives 0x25.
    const std::uint8_t colours = static_cast<std::uint8_t>(0x20 | foreground);
    Expected page(beneath);
    // The shadow lies two columns to the right of the window and one row below it, shifted down by
    // one row and right by two columns.
    page.recolour(64, top + 1, 65, 17, SHADOW_COLOURS);
    page.recolour(21, 18, 65, 18, SHADOW_COLOURS);
    page.frame(19, top, 63, 17, "\xC9\xBB\xC8\xBC\xCD\xBA", FRAME_COLOURS);
    // The fill writes spaces, so it has to come before the lines and the button.
    page.fill(20, top + 1, 62, 16, colours);
    for (int line = firstLine; line <= lastLine; ++line) {
        page.text(21, firstRow + line - firstLine, aboutLines[line], colours);
    }
    page.frame(38, 14, 45, 16, "\xDA\xBF\xC0\xD9\xC4\xB3", BUTTON_FRAME_COLOURS);
    page.text(39, 15, " Read ", BUTTON_LABEL_COLOURS);
    return page.cells();
}

TEST_F(OptionsAbout, AboutShowsTwoPagesAndRestoresTheScreen) {
    const tui::ScreenArray before = tui::screenCells();
    std::vector<tui::ScreenArray> pages;
    // The screen is copied before each key takes effect, so each page is caught while it waits to
    // be closed.
    console.onKeyRead([&](std::size_t) { pages.push_back(tui::screenCells()); });
    console.pressKeys("x Esc");
    aboutCommand();
    ASSERT_EQ(pages.size(), 2u);
    // The arguments are the top row, the foreground, the first and last line and the row of the
    // first line. The second page starts one row higher because it has one line more.
    EXPECT_EQ(pages[0], aboutPage(before, 7, 5, 0, 4, 9));
    EXPECT_EQ(pages[1], aboutPage(before, 6, 6, 5, 10, 8));
    EXPECT_EQ(tui::screenCells(), before);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(OptionsAbout, AboutCreditFitsThePagesAndNamesNoOneButTheProject) {
    EXPECT_EQ(std::strlen(aboutLines[3]), 41u);
    EXPECT_NE(std::string(aboutLines[3]).find("mazewalk"), std::string::npos);
    // Text starts at column 21 and the window's inside ends at column 62, which leaves 42 cells. A
    // longer line would run into the frame at column 63.
    for (const char* line : aboutLines)
        EXPECT_LE(std::strlen(line), 42u) << line;
}

TEST(OptionsAboutMouse, TheAboutPagesAreTurnedByClicksAsByKeys) {
    using namespace tui::testing;
    // There is no fixture here, so each run sets up its own state and desktop.
    const auto run = [] {
        resetProgramState();
        tui::paintDesktop();
        aboutCommand();
    };
    // 41, 15 lies on the " Read " label. The right click at 0, 0 is outside the window and still
    // closes the page, as Esc does; the wheel is paired with no keys.
    expectMouseAsKeys(
        {
            {"one page", click(41, 15), pressed("x")},
            {"both pages", then(click(41, 15), rightClick(0, 0)), pressed("x Esc")},
            {"the wheel", wheelDown(), std::nullopt},
        },
        run);
}
}  // namespace
}  // namespace mazewalk
