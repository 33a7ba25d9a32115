// The web backend's console against a scripted page: what it asks of the
// page's terminal and of the browser, the keys and clicks it decodes from the
// terminal's bytes, Ctrl-C, and the screen as a terminal of xterm.js's kind
// (narrow UTF-8, 24-bit colour) draws it.
#include "web/web_console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <tui/console.h>
#include <tui/cp437.h>

#include "scripted_page.h"
#include "vt_model.h"

namespace tui::web {
namespace {

using std::chrono::milliseconds;
using testing::ScriptedPage;
using testing::TRUE_COLOUR;
using testing::VirtualTerminal;

InputEvent key(KeyCode code) {
    return InputEvent{code};
}

int pcColour(std::uint8_t colour) {
    const terminal::Rgb rgb = terminal::PC_PALETTE[colour];
    return TRUE_COLOUR | rgb.red << 16 | rgb.green << 8 | rgb.blue;
}

TEST(WebConsole, TurnsAutowrapOffAndTheMouseOnAndTheMouseOffAtTheEnd) {
    ScriptedPage page;
    {
        WebConsole console(page);
        EXPECT_NE(page.written.find("\x1b[?7l"), std::string::npos);
        EXPECT_NE(page.written.find("\x1b[?1000h\x1b[?1006h"), std::string::npos);
        EXPECT_EQ(page.written.find("\x1b[?1006l"), std::string::npos);
    }
    EXPECT_NE(page.written.find("\x1b[?1006l\x1b[?1000l"), std::string::npos);
}

// Every glyph of code page 437 in every colour pair the screen can hold
// shows as itself in the exact PC colours, brown as #AA5500, with the cursor
// where the program put it; a terminal that draws glyphs narrow needs no
// placement after any of them.
TEST(WebConsole, DrawsTheCodePage437GlyphsInTheExactPcColours) {
    ScriptedPage page;
    WebConsole console(page);
    ScreenArray cells;
    for (int index = 0; index < SCREEN_CELLS; ++index) {
        cells[index] = makeCell(static_cast<std::uint8_t>(index % 256),
                                static_cast<std::uint8_t>((index / 7) % 256));
    }
    const CursorPosition cursor{12, 7};
    page.written.clear();  // the start, which the model of a terminal does not take
    console.present(ScreenView{cells, cursor, true, 0x07});

    VirtualTerminal terminal;
    terminal.feedBytes(page.written);
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
    for (int index = 0; index < SCREEN_CELLS; ++index) {
        const ScreenCell cell = cells[index];
        const char32_t glyph =
            cellCharacter(cell) == 0 ? U' ' : cp437Glyph(cellCharacter(cell)).codePoint;
        const testing::VtCell expected{glyph, pcColour(cellAttribute(cell) & 0x0F),
                                       pcColour(cellAttribute(cell) >> 4)};
        ASSERT_EQ(terminal.cell(index % SCREEN_COLUMNS, index / SCREEN_COLUMNS), expected)
            << "cell " << index;
    }
    EXPECT_EQ(terminal.cursorColumn(), cursor.column);
    EXPECT_EQ(terminal.cursorRow(), cursor.row);
}

TEST(WebConsole, DecodesTheTerminalsKeysAndClicks) {
    ScriptedPage page;
    WebConsole console(page);
    page.input = {"\x1b[A", "a\r", "\x1b[<0;5;3M\x1b[<0;5;3m", "\xc3\xa9"};
    EXPECT_EQ(console.nextInput(), key(keys::UP));
    EXPECT_EQ(console.nextInput(), key(makeKey(0x1E, 'a')));
    EXPECT_EQ(console.nextInput(), key(keys::ENTER));
    EXPECT_EQ(console.nextInput(), (InputEvent{MouseEvent{MouseEvent::Kind::LeftClick, 4, 2}}));
    EXPECT_EQ(keyCharacter(std::get<KeyCode>(console.nextInput())), 0x82) << "a typed é is 0x82";
}

// A wait for a key gives the page no time limit: the browser wakes the
// program only when input comes, so the wait costs nothing meanwhile.
TEST(WebConsole, WaitsForAKeyWithNoTimeLimit) {
    ScriptedPage page;
    WebConsole console(page);
    page.input = {"x"};
    console.nextInput();
    ASSERT_EQ(page.waits.size(), 1u);
    EXPECT_FALSE(page.waits[0].forFrame);
    EXPECT_FALSE(page.waits[0].timeout);
}

TEST(WebConsole, AWaitWithATimeLimitEndsWithNothingOrWithWhatCame) {
    ScriptedPage page;
    WebConsole console(page);
    EXPECT_EQ(console.nextInputWithin(milliseconds(20)), std::nullopt);
    ASSERT_FALSE(page.waits.empty());
    for (const ScriptedPage::Wait& wait : page.waits) {
        ASSERT_TRUE(wait.timeout);
        EXPECT_LE(*wait.timeout, milliseconds(20));
    }
    page.input = {"q"};
    EXPECT_EQ(console.nextInputWithin(milliseconds(1000)), key(keyForCharacter('q')));
}

TEST(WebConsole, TellsALoneEscFromTheStartOfASequenceByAShortWait) {
    ScriptedPage page;
    WebConsole console(page);
    page.input = {"\x1b"};
    EXPECT_EQ(console.nextInput(), key(keys::ESC));
    ASSERT_EQ(page.waits.size(), 2u);
    ASSERT_TRUE(page.waits[1].timeout);
    EXPECT_LE(*page.waits[1].timeout, terminal::InputQueue::ESC_WAIT);
}

// A wait of 0 lasts one frame of the browser, so that a walk with no pause
// is seen step by step; keys typed meanwhile are kept for the next read.
TEST(WebConsole, AZeroWaitLastsOneFrameAndKeepsTheKeysTypedMeanwhile) {
    ScriptedPage page;
    WebConsole console(page);
    page.input = {"q"};
    console.waitMs(0);
    ASSERT_EQ(page.waits.size(), 1u);
    EXPECT_TRUE(page.waits[0].forFrame);
    EXPECT_EQ(console.nextInput(), key(makeKey(0x10, 'q')));
}

TEST(WebConsole, ADelayLetsItsTimePassAndKeepsTheKeysTypedMeanwhile) {
    ScriptedPage page;
    WebConsole console(page);
    page.input = {"q"};
    const auto start = std::chrono::steady_clock::now();
    console.waitMs(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(30));
    for (const ScriptedPage::Wait& wait : page.waits) {
        ASSERT_TRUE(wait.timeout) << "a delay never waits without a limit";
        EXPECT_LE(*wait.timeout, milliseconds(30));
    }
    EXPECT_EQ(console.nextInput(), key(makeKey(0x10, 'q')));
}

// Ctrl-C ends the program whatever it waits for, and wherever it comes in
// the bytes, as the terminal's line discipline makes it a signal.
TEST(WebConsole, CtrlCEndsEveryKindOfWait) {
    for (const auto wait :
         {+[](WebConsole& c) { c.nextInput(); }, +[](WebConsole& c) { c.waitMs(0); },
          +[](WebConsole& c) { c.waitMs(50); }}) {
        ScriptedPage page;
        WebConsole console(page);
        page.input = {"ab\x03"};
        EXPECT_THROW(wait(console), Interrupted);
    }
}

TEST(WebConsole, SoundsTonesOnThePageAndSilencesThemAtTheEnd) {
    ScriptedPage page;
    {
        WebConsole console(page);
        console.toneOff();
        EXPECT_TRUE(page.tones.empty()) << "nothing to silence";
        console.toneOn(440);
        console.toneOff();
        console.toneOn(880);
    }
    EXPECT_EQ(page.tones, (std::vector<int>{440, 0, 880, 0}));
}

}  // namespace
}  // namespace tui::web
