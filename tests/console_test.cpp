/*
 * Checks the console functions for input, cells, cursor, sound and timing against a headless
 * console, which stands in as the session's backend. A test scripts keys, clicks, text and pauses
 * first, then calls the functions, which consume the script in order. Time is virtual: delays and
 * timed reads move a counter, so exact milliseconds can be compared. Reading beyond the script
 * throws instead of blocking. The last group runs with no session installed, so no console object
 * may be alive there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <tui/console.h>
#include <tui/headless_console.h>
#include <tui/printers.h>

namespace tui {
namespace {

using Kind = ConsoleEvent::Kind;

TEST(Console, StartsBlankInLightGrayOnBlackWithTheCursorUntouched) {
    HeadlessConsole console;
    // A cell holds its attribute in the high byte and its character in the low one: 0x0720 is a
    // space, 0x20, in attribute 0x07.
    EXPECT_EQ(PrintableCell{HeadlessConsole::cell(0, 0)}, PrintableCell{0x0720});
    EXPECT_EQ(PrintableCell{HeadlessConsole::cell(79, 24)}, PrintableCell{0x0720});
    EXPECT_EQ(textAttribute(), 0x07);
    EXPECT_FALSE(cursorPosition().has_value());
}

TEST(Console, ReadKeyShowsTheScreenThenReturnsTheScriptedKeysInOrder) {
    HeadlessConsole console;
    console.pressKeys("Up Enter");
    EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keys::UP});
    // The read itself presents the screen, so what was drawn before it becomes visible without an
    // explicit call.
    EXPECT_EQ(console.presentCount(), 1u);
    EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keys::ENTER});
    EXPECT_THROW(readKey(), ScriptExhausted);
}

TEST(Console, ArrowKeysHaveCharacterZeroAndTheirScanBytes) {
    HeadlessConsole console;
    console.pressKeys("Up Down Left Right");
    // The scan codes stand in the order of the scripted names: Up 72, Down 80, Left 75, Right 77.
    // With character 0, only the scan byte tells these keys apart.
    for (const std::uint8_t scan : {72, 80, 75, 77}) {
        const KeyCode key = readKey();
        EXPECT_EQ(keyCharacter(key), 0);
        EXPECT_EQ(keyScan(key), scan);
    }
}

TEST(Console, ReadInputHandsOverKeysAndMouseEventsInTheirOrder) {
    HeadlessConsole console;
    console.pressKeys("Up");
    console.click(3, 4);
    console.rightClick(79, 24);
    console.wheelUp(1, 2);
    console.wheelDown();
    console.pressKeys("Enter");
    using M = MouseEvent::Kind;
    const std::vector<InputEvent> expected = {
        keys::UP,
        MouseEvent{M::LeftClick, 3, 4},
        MouseEvent{M::RightClick, 79, 24},
        MouseEvent{M::WheelUp, 1, 2},
        MouseEvent{M::WheelDown, 0, 0},
        keys::ENTER,
    };
    for (const InputEvent& input : expected)
        EXPECT_EQ(readInput(), input);
    // Event 0 is the Up key, so the left click is event 1. The event log stores a mouse event
    // packed into one number.
    EXPECT_EQ(console.events()[1],
              (ConsoleEvent{Kind::MouseRead, mouseEventValue({M::LeftClick, 3, 4})}));
    EXPECT_THROW(readInput(), ScriptExhausted);
}

// A code of 0 is no key: no reader of keys or input is ever handed one, and
// a reader of keys alone never sees the mouse.
TEST(Console, CodesOfZeroAreReadPastAndReadKeyDropsMouseEvents) {
    HeadlessConsole console;
    console.pressKey(0);
    console.pressKeys("a");
    console.click(1, 1);
    console.pressKey(0);
    console.wheelUp();
    console.pressKeys("b");
    console.pressKey(0);
    console.click(2, 2);
    // The first read skips the leading 0. The second drops the click at (1, 1), another 0 and the
    // wheel before it reaches 'b'. The last 0 is skipped by readInput, which then returns the
    // click at (2, 2).
    EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keyForCharacter('a')});
    EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keyForCharacter('b')});
    EXPECT_EQ(readInput(), InputEvent(MouseEvent{MouseEvent::Kind::LeftClick, 2, 2}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

// Typed UTF-8 comes as a terminal's user gives it: code page 437's
// characters as their keys, the rest as text, which classic readers never
// see (the screen they read from knows code page 437 alone).
TEST(Console, TypedUtf8IsKeysWhereCodePage437HasThemAndTextReadPastOtherwise) {
    HeadlessConsole console;
    console.typeUtf8("S\xc3\xb8r\xc3\xa9 \xe6\x9d\x8e\xe9\x9b\xb7!");  // "Søré 李雷!"
    EXPECT_EQ(console.keysLeft(), 7u) << "S, ø, r, é, space, 李雷, !";
    std::string read;
    // Seven inputs were queued, but the two pieces of text have no key, so five reads empty the
    // script. The é arrives as 0x0082: character 0x82 with scan byte 0.
    for (int key = 0; key < 5; ++key)
        read += describeKey(readKey()) + " ";
    EXPECT_EQ(read, "'S' (0x1F53) 'r' (0x1372) 0x0082 Space (0x3920) '!' (0x0221) ");
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(console.events()[1], (ConsoleEvent{Kind::TextRead, 2})) << "ø, read past";
    // The byte 0xFF occurs nowhere in valid UTF-8, and a tab is a control character, not text.
    // Both are refused when the script is written, not when it is read.
    EXPECT_THROW(console.typeUtf8("\xff"), std::invalid_argument);
    EXPECT_THROW(console.typeUtf8("a\tb"), std::invalid_argument);
}

// A filter returns true for a character to let through and false for one to read past.
bool onlyDigits(std::uint8_t character) {
    return character >= '0' && character <= '9';
}

bool notSeven(std::uint8_t character) {
    return character != '7';
}

// A filter reads past the typed characters it refuses; keys without a
// character of 32 or more and the mouse pass whatever it says, and once the
// inner of two filters has gone the outer one decides again.
TEST(Console, TypedCharacterFiltersReadPastWhatTheyRefuse) {
    HeadlessConsole console;
    console.typeText("a1");
    console.pressKeys("Enter Backspace Esc Left");
    console.click(4, 5);
    // The literal is split because a hex escape takes every hex digit that follows: "\x827b2"
    // would be read as one oversized character.
    console.typeText(
        "\x82"
        "7b2");
    console.typeText("7a");
    {
        const TypedCharacterFilter digits(onlyDigits);
        // The 'a' ahead of the '1' is read past. The keys that follow pass although none is a
        // digit.
        EXPECT_EQ(readInput(), InputEvent(keyForCharacter('1')));
        EXPECT_EQ(readInput(), InputEvent(keys::ENTER));
        EXPECT_EQ(readInput(), InputEvent(keys::BACKSPACE));
        EXPECT_EQ(readInput(), InputEvent(keys::ESC));
        EXPECT_EQ(readInput(), InputEvent(keys::LEFT));
        EXPECT_EQ(readInput(), InputEvent(MouseEvent{MouseEvent::Kind::LeftClick, 4, 5}));
        {
            // The inner filter replaces the outer one instead of adding to it: 0x82 and 'b' come
            // through although neither is a digit, and the '7' between them is read past.
            const TypedCharacterFilter noSevens(notSeven);
            EXPECT_EQ(readKey(), keyForCharacter(0x82));
            EXPECT_EQ(readKey(), keyForCharacter('b'));
        }
        // With the inner filter destroyed the digits filter decides again, so the '7' refused a
        // moment ago is now accepted.
        EXPECT_EQ(readKey(), keyForCharacter('2'));
        EXPECT_EQ(readKey(), keyForCharacter('7'));
    }
    // No filter is left, so the letter comes through.
    EXPECT_EQ(readKey(), keyForCharacter('a'));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST(Console, AnyKeyOrALeftOrRightClickIsAPressButTheWheelIsNot) {
    struct Case {
        const char* what;
        std::function<void(HeadlessConsole&)> script;
        // Counts everything consumed, including the wheel turns and zero codes that did not end
        // the wait: two wheel turns and a key make 3.
        std::size_t inputsRead;
    };
    const Case cases[] = {
        {"a key", [](HeadlessConsole& c) { c.pressKeys("Esc"); }, 1},
        {"a left click", [](HeadlessConsole& c) { c.click(40, 12); }, 1},
        {"a right click", [](HeadlessConsole& c) { c.rightClick(0, 0); }, 1},
        {"the wheel, then a key",
         [](HeadlessConsole& c) {
             c.wheelUp();
             c.wheelDown();
             c.pressKeys("x");
         },
         3},
        {"a code of 0, then a click",
         [](HeadlessConsole& c) {
             c.pressKey(0);
             c.click(5, 5);
         },
         2},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        c.script(console);
        // The spare key shows that waitForPress stops at the first press; reading one input too
        // many would raise the count.
        console.pressKeys("Enter");  // left for the next reader
        waitForPress();
        EXPECT_EQ(console.keysRead(), c.inputsRead) << c.what;
    }
}

TEST(Console, WaitsAndTonesAreRecordedInOrderOnTheVirtualClock) {
    HeadlessConsole console;
    speakerOn(200);
    delayMs(10);
    speakerOff();
    speakerOn(18);  // below 19 Hz: ignored
    delayMs(0);
    EXPECT_EQ(console.events(),
              (std::vector<ConsoleEvent>{
                  {Kind::ToneOn, 200}, {Kind::Wait, 10}, {Kind::ToneOff, 0}, {Kind::Wait, 0}}));
    EXPECT_EQ(console.elapsedMs(), 10u);
    // Each of the two delays presents the screen, even the one of 0 ms; switching the speaker does
    // not.
    EXPECT_EQ(console.presentCount(), 2u);
}

TEST(Console, ClearScreenUsesTheTextColoursAndHomesTheCursor) {
    HeadlessConsole console;
    writeCell(5, 5, 0x4141);
    // Only the background changes: 1 in the high four bits with the initial foreground 7 gives
    // 0x17, so a cleared cell is 0x1720.
    setTextBackground(1);
    clearScreen();
    for (const ScreenCell cell : screenCells())
        ASSERT_EQ(cell, 0x1720);
    EXPECT_EQ(cursorPosition(), (CursorPosition{0, 0}));
}

TEST(Console, GotoXYIsOneBasedAndIgnoresPositionsOffTheScreen) {
    HeadlessConsole console;
    gotoXY(1, 10);
    EXPECT_EQ(cursorPosition(), (CursorPosition{0, 9}));
    // One value beyond each edge. A refused position must leave the cursor where it was, not move
    // it to the nearest edge.
    for (const auto& [column, row] : {std::pair{81, 1}, {0, 1}, {1, 0}, {1, 26}}) {
        gotoXY(column, row);
        EXPECT_EQ(cursorPosition(), (CursorPosition{0, 9})) << column << "," << row;
    }
    gotoXY(80, 25);
    EXPECT_EQ(cursorPosition(), (CursorPosition{79, 24}));
}

TEST(Console, PlaceCursorOnRow25PutsItOffTheScreen) {
    HeadlessConsole console;
    // placeCursor counts from 0 and takes the position as given: row 25 is one below the last row,
    // 24. gotoXY would have ignored a position off the screen.
    placeCursor(0, 25);
    ASSERT_TRUE(cursorPosition().has_value());
    EXPECT_FALSE(cursorPosition()->onScreen());
}

TEST(Console, CellAccessOffTheScreenTouchesNothing) {
    HeadlessConsole console;
    const ScreenArray before = screenCells();
    // Without a check on each coordinate, these would hit wrong elements of the flat array: column
    // 80 of row 0 is index 80, the cell (0, 1), and (-1, 3) is index 239, the cell (79, 2). Row 25
    // starts at 2000, just past the end.
    writeCell(80, 0, 0x4141);
    writeCell(0, 25, 0x4141);
    writeCell(-1, 3, 0x4141);
    writeAttribute(80, 24, 0x41);
    EXPECT_EQ(screenCells(), before);
    // Reading off the screen gives 0, which differs from a blank cell, 0x0720.
    EXPECT_EQ(PrintableCell{readCell(80, 0)}, PrintableCell{0});
}

TEST(Console, ANestedSessionGivesAFreshConsoleAndRestoresTheOuterOne) {
    HeadlessConsole outer;
    writeCell(3, 3, 0x1E01);
    {
        // The inner console starts blank although the outer one has a cell written. Its end brings
        // the outer cells back, so sessions must end in the reverse order of their start.
        HeadlessConsole inner;
        EXPECT_EQ(PrintableCell{readCell(3, 3)}, PrintableCell{0x0720});
    }
    EXPECT_EQ(PrintableCell{readCell(3, 3)}, PrintableCell{0x1E01});
}

TEST(HeadlessConsole, ObserversSeeTheScreenAtEveryKeyAndWait) {
    HeadlessConsole console;
    console.pressKeys("a b");
    std::vector<ScreenCell> seenAtKeys;
    // The observer runs before readKey returns, so it sees the cell as it was when the key was
    // asked for: 1 at the first key, 2 at the second.
    console.onKeyRead([&](std::size_t) { seenAtKeys.push_back(readCell(0, 0)); });
    std::vector<std::uint16_t> seenWaits;
    console.onWait([&](std::uint16_t ms) { seenWaits.push_back(ms); });
    writeCell(0, 0, 1);
    readKey();
    writeCell(0, 0, 2);
    delayMs(7);
    readKey();
    EXPECT_EQ(seenAtKeys, (std::vector<ScreenCell>{1, 2}));
    EXPECT_EQ(seenWaits, (std::vector<std::uint16_t>{7}));
}

TEST(HeadlessConsole, RejectsAnUnknownKeyName) {
    HeadlessConsole console;
    // One unknown name among valid ones makes the whole call throw, before anything is read.
    EXPECT_THROW(console.pressKeys("Left Sideways"), std::invalid_argument);
}

using namespace std::chrono_literals;

TEST(TimedRead, HandsOverWhatIsWaitingAtOnceWithoutTimePassing) {
    HeadlessConsole console;
    console.pressKeys("Tab");
    console.click(4, 7);
    EXPECT_EQ(readInput(100ms), InputEvent(keys::TAB));
    // A limit of 0 ms still returns an input that is already due, so it can serve as a poll.
    EXPECT_EQ(readInput(0ms), InputEvent(MouseEvent{MouseEvent::Kind::LeftClick, 4, 7}));
    EXPECT_EQ(console.elapsedMs(), 0u);
    // Timed reads present the screen too, even when they need not wait.
    EXPECT_EQ(console.presentCount(), 2u);
}

// The timed read skips what the untimed one skips.
TEST(TimedRead, ReadsPastWhatAFilterRefuses) {
    HeadlessConsole console;
    console.typeText("x7y");
    console.pause(500);
    console.typeText("8");
    const TypedCharacterFilter digits(onlyDigits);
    EXPECT_EQ(readInput(100ms), InputEvent(keyForCharacter('7')));
    // The 'y' is refused and the '8' is due only at 500 ms, so this read gives up at 100. The next
    // one waits the remaining 400 ms, well inside its 1000.
    EXPECT_EQ(readInput(100ms), std::nullopt);
    EXPECT_EQ(readInput(1000ms), InputEvent(keyForCharacter('8')));
}

// The classic screen keeps its size whatever the window: its readers, which
// know only keys and the mouse, are never handed a resize.
TEST(ClassicRead, ReadsPastResizes) {
    HeadlessConsole console;
    console.resize(120, 40);
    console.pressKey(keys::ENTER);
    console.resize(100, 30);
    console.click(3, 4);
    // The resize before each input is skipped by both the untimed and the timed read.
    EXPECT_EQ(readInput(), InputEvent(keys::ENTER));
    EXPECT_EQ(readInput(100ms), InputEvent(MouseEvent{MouseEvent::Kind::LeftClick, 3, 4}));
}

// The limit runs from the call: characters read past meanwhile do not put it
// off, however often they come.
TEST(TimedRead, RunsOutAtItsLimitWhileRefusedCharactersKeepComing) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, char>> script;  // pause, then character
        std::optional<char> read;
        // The virtual time at which the read must end: the full limit of 200 ms when it runs out,
        // or the moment the digit arrives.
        std::uint64_t elapsedMs;
    };
    // If each refused character restarted the limit, the read would go on until the '7' at 101 *
    // 150 = 15,150 ms and return it. Counted from the call, the limit leaves only 50 ms after the
    // first 'x' at 150, and ends at 200.
    std::vector<std::pair<std::uint32_t, char>> refusedEvery150Ms(100, {150, 'x'});
    refusedEvery150Ms.push_back({150, '7'});
    const std::vector<Case> cases = {
        {"a refused one every 150 ms, then a digit", refusedEvery150Ms, std::nullopt, 200},
        {"a digit after a refused one, inside the limit", {{150, 'x'}, {40, '7'}}, '7', 190},
        {"a digit after a refused one, past the limit",
         {{150, 'x'}, {100, '7'}},
         std::nullopt,
         200},
        {"refused ones waiting at the start", {{0, 'x'}, {0, 'y'}, {210, '7'}}, std::nullopt, 200},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        for (const auto& [pause, character] : c.script) {
            console.pause(pause);
            console.typeText(std::string(1, character));
        }
        const TypedCharacterFilter digits(onlyDigits);
        const std::optional<InputEvent> read = readInput(200ms);
        const std::optional<InputEvent> expected =
            c.read ? std::optional<InputEvent>(keyForCharacter(*c.read)) : std::nullopt;
        EXPECT_EQ(read, expected) << c.name;
        EXPECT_EQ(console.elapsedMs(), c.elapsedMs) << c.name;
    }
}

TEST(TimedRead, RunsOutOnTheVirtualClockAndTheInputComesLaterAsScripted) {
    HeadlessConsole console;
    console.pressKeys("a");
    console.pause(250);
    console.pressKeys("b");
    EXPECT_EQ(readInput(1000ms), InputEvent(keyForCharacter('a')));
    EXPECT_EQ(readInput(100ms), std::nullopt);
    EXPECT_EQ(readInput(100ms), std::nullopt);
    EXPECT_EQ(console.elapsedMs(), 200u);
    EXPECT_EQ(readInput(100ms), InputEvent(keyForCharacter('b')));
    EXPECT_EQ(console.elapsedMs(), 250u);
    using E = ConsoleEvent;
    // The log shows the time really waited, not the limit asked for: after two waits of 100 ms
    // only 50 of the 250 ms pause are left, so the third is cut short by the key.
    const std::vector<E> expected = {{Kind::KeyRead, keyForCharacter('a')},
                                     {Kind::InputWait, 100},
                                     {Kind::InputWait, 100},
                                     {Kind::InputWait, 50},
                                     {Kind::KeyRead, keyForCharacter('b')}};
    EXPECT_EQ(console.events(), expected);
    // With nothing left in the script, a timed read throws as well; it does not report a timeout.
    EXPECT_THROW(readInput(100ms), ScriptExhausted);
}

TEST(TimedRead, ADelayBringsALaterInputNearerAndABlockingReadWaitsForIt) {
    HeadlessConsole console;
    console.pause(300);
    console.pressKeys("x");
    // Pauses in a row add up, so 'y' comes 40 + 60 = 100 ms after 'x'.
    console.pause(40);
    console.pause(60);
    console.pressKeys("y");
    delayMs(200);
    // The delay has used up 200 of the 300 ms, and this read ends at 250. The next has exactly 50
    // ms to go, and an input due right at the limit still counts as in time.
    EXPECT_EQ(readInput(50ms), std::nullopt);
    EXPECT_EQ(readInput(50ms), InputEvent(keyForCharacter('x')));
    EXPECT_EQ(console.elapsedMs(), 300u);
    // An untimed read has no limit, so it moves the clock on to the next input, from 300 to 400
    // ms.
    EXPECT_EQ(readKey(), keyForCharacter('y'));
    EXPECT_EQ(console.elapsedMs(), 400u);
}

TEST(TimedRead, ABackendWithoutAClockSaysSo) {
    // Overrides no timed input, so the timed read falls back on the base class, which throws. The
    // untimed read needs only nextInput and works.
    struct KeysOnly final : ConsoleBackend {
        InputEvent nextInput() override { return keys::ENTER; }
        void waitMs(std::uint16_t) override {}
        void toneOn(std::uint16_t) override {}
        void toneOff() override {}
        void present(const ScreenView&) override {}
    } backend;
    // The session refers to the backend, which is declared first and so is destroyed last.
    ConsoleSession session(backend);
    EXPECT_EQ(readInput(), InputEvent(keys::ENTER));
    EXPECT_THROW(readInput(10ms), std::logic_error);
}

// One operation to call with no session installed. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct WithoutSession {
    const char* name;
    std::function<void()> operation;
};

// GoogleTest finds this through the argument's namespace and prints the name in reports; without
// it the struct would show as raw bytes.
void PrintTo(const WithoutSession& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleWithoutSession : public ::testing::TestWithParam<WithoutSession> {};

TEST_P(ConsoleWithoutSession, FailsWithAClearMessage) {
    try {
        GetParam().operation();
        // Reached only when the operation returned normally. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "no console session is installed");
    }
}

// The zero delay and the 18 Hz tone are here because both do next to nothing: they must still look
// for a session before they take their shortcut.
INSTANTIATE_TEST_SUITE_P(
    Operations, ConsoleWithoutSession,
    ::testing::Values(WithoutSession{"ReadInput", [] { readInput(); }},
                      WithoutSession{"ReadInputWithATimeLimit",
                                     [] { readInput(std::chrono::milliseconds(5)); }},
                      WithoutSession{"ReadKey", [] { readKey(); }},
                      WithoutSession{"WaitForPress", [] { waitForPress(); }},
                      WithoutSession{"DelayMs", [] { delayMs(10); }},
                      WithoutSession{"DelayMsOfZero", [] { delayMs(0); }},
                      WithoutSession{"SpeakerOn", [] { speakerOn(200); }},
                      WithoutSession{"SpeakerOnBelowTheLowestTone", [] { speakerOn(18); }},
                      WithoutSession{"SpeakerOff", [] { speakerOff(); }},
                      WithoutSession{"PresentScreen", [] { presentScreen(); }}),
    [](const ::testing::TestParamInfo<WithoutSession>& info) { return info.param.name; });

TEST(ConsoleWithoutSession, FailsAgainOnceTheLastSessionHasEnded) {
    {
        // The scope ends the session, so the read after it must fail as if none had ever been
        // installed.
        HeadlessConsole console;
        console.pressKeys("Enter");
        EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keys::ENTER});
    }
    EXPECT_THROW(readKey(), std::logic_error);
}

TEST(ConsoleWithoutSession, StillReadsAndWritesTheCells) {
    // The cells outlive any session and are shared with later tests in the same process, so the
    // old value is kept and written back at the end.
    const ScreenCell before = readCell(5, 5);
    writeCell(5, 5, 0x1E01);
    EXPECT_EQ(PrintableCell{readCell(5, 5)}, PrintableCell{0x1E01});
    EXPECT_EQ(screenCells()[5 * SCREEN_COLUMNS + 5], 0x1E01);
    writeCell(5, 5, before);
}

}  // namespace
}  // namespace tui
