// The terminal backend's input and output side, driven through a
// pseudo-terminal: the test types on the master side and reads what the
// backend sends.
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <tui/printers.h>
#include <tui/terminal/terminal_main.h>

#include "made_locale.h"
#include "pty_pair.h"
#include "scripted_terminal.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_console.h"
#include "terminal/width_probe.h"
#include "terminal/window_size.h"
#include "vt/escapes.h"
#include "vt/input_queue.h"

namespace tui::terminal {

// How the window sizes of the cases below show: "80 x 24".
void PrintTo(const WindowSize& window, std::ostream* out) {
    *out << window.columns << " x " << window.rows;
}

namespace {

using namespace std::chrono_literals;
using tui::testing::PtyPair;
using tui::testing::sameSettings;
using tui::testing::settingsOf;

// A timeout of 0 makes poll look once and return, so this tells what is there now and never waits
// for more.
bool readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) == 1;
}

// --- Raw mode ---------------------------------------------------------------

TEST(RawModeGuard, TakesKeysOneByOneUnechoedButKeepsTheSignalKeys) {
    PtyPair pty;
    RawModeGuard raw(pty.slave());
    const termios settings = settingsOf(pty.slave());
    // ECHO would show the keys on the screen, ICANON would hold them back until Enter, and IEXTEN
    // would let the terminal driver act on some of them itself.
    EXPECT_EQ(settings.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    // With ISIG kept, Ctrl+C still reaches the program as SIGINT and not as a byte to read.
    EXPECT_NE(settings.c_lflag & ISIG, 0u);
    // ICRNL would turn the CR of Enter into LF, and IXON would keep Ctrl+S and Ctrl+Q back for
    // flow control.
    EXPECT_EQ(settings.c_iflag & (ICRNL | IXON), 0u) << "Enter must arrive as CR";
    // VMIN 1 with VTIME 0 lets a read return as soon as one byte is there, with no timer running.
    EXPECT_EQ(settings.c_cc[VMIN], 1);
    EXPECT_EQ(settings.c_cc[VTIME], 0);
}

TEST(RawModeGuard, PutsBackExactlyTheSettingsItFoundAfterEveryReentry) {
    PtyPair pty;
    // Two settings are moved away from what the pseudo-terminal starts with. A guard that put back
    // some usual default, and not what it found, would then fail the comparisons below.
    termios unusual = settingsOf(pty.slave());
    unusual.c_lflag &= ~ECHOE;
    unusual.c_cc[VINTR] = 7;
    tcsetattr(pty.slave(), TCSANOW, &unusual);
    {
        RawModeGuard raw(pty.slave());
        raw.restore();
        EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), unusual));
        // The guard is now in raw mode for the second time, so the end of the scope has to restore
        // again. What it puts back must still be the settings from before the first entry, not
        // those it met here.
        raw.enter();
        EXPECT_FALSE(sameSettings(settingsOf(pty.slave()), unusual));
    }
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), unusual));
}

// --- Signals ----------------------------------------------------------------

TEST(SignalPipe, ReportsEveryArrivedSignalOnceThroughItsDescriptor) {
    // raise returns only after the handler has run in this thread, so the descriptor can be looked
    // at straight after each call, with no waiting. SIGWINCH is raised twice and must come out
    // once; SIGUSR1 is raised between the two and yet is listed first, so the order of the result
    // is not that of arrival.
    SignalPipe pipe({SIGUSR1, SIGUSR2, SIGWINCH});
    EXPECT_FALSE(readable(pipe.fd()));
    std::raise(SIGWINCH);
    std::raise(SIGUSR1);
    std::raise(SIGWINCH);
    EXPECT_TRUE(readable(pipe.fd()));
    EXPECT_EQ(pipe.take(), (std::vector<int>{SIGUSR1, SIGWINCH}));
    // take must also empty the descriptor. Were it still readable, a loop that polls it would wake
    // again and again with nothing to handle.
    EXPECT_FALSE(readable(pipe.fd()));
    EXPECT_TRUE(pipe.take().empty());
}

TEST(SignalPipe, LeavesIgnoredSignalsIgnoredAndPutsTheOldHandlingBack) {
    std::signal(SIGUSR2, SIG_IGN);
    {
        SignalPipe pipe({SIGUSR1, SIGUSR2});
        std::raise(SIGUSR2);
        EXPECT_TRUE(pipe.take().empty());
        // std::signal returns the handling it replaces, which is how the tests here read the
        // current one. Reading it this way also overwrites it.
        EXPECT_NE(std::signal(SIGUSR1, SIG_DFL), SIG_DFL) << "SIGUSR1 should have been caught";
        std::signal(SIGUSR1, SIG_DFL);
    }
    EXPECT_EQ(std::signal(SIGUSR1, SIG_DFL), SIG_DFL);
    // Besides checking that SIGUSR2 is still ignored, this sets it to its default, so the tests
    // that follow in this process don't inherit the ignoring.
    EXPECT_EQ(std::signal(SIGUSR2, SIG_DFL), SIG_IGN);
}

// --- The size notice ----------------------------------------------------------

// Plays the notice's bytes on a window of the given size, as a terminal with
// autowrap off would, and reports any character placed outside it.
struct PlayedNotice {
    // One string for each row of the window, each as long as the window is wide, with blanks where
    // nothing was placed.
    std::vector<std::string> rows;
    bool wroteOutside = false;
};

// Only the sequence ending in H moves the place of writing; other sequences that begin with ESC [
// are skipped whole. Rows and columns are counted from 0 here, while the sequences count from 1.
PlayedNotice play(std::string_view bytes, WindowSize window) {
    PlayedNotice played{std::vector<std::string>(window.rows, std::string(window.columns, ' '))};
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            // A sequence ends at the first of these letters, so ESC [ ? 2026 h is taken up to its
            // h, and the parameters are what lies between the bracket and that letter.
            const std::size_t end = bytes.find_first_of("ABCDEFGHJKSTfhlmt", i + 2);
            const std::string parameters(bytes.substr(i + 2, end - i - 2));
            if (bytes[end] == 'H') {
                // stoi stops at the first character that is no digit. For "12;31" the first call
                // reads 12 and gives row 11; the second starts after the semicolon and gives
                // column 30. An H without numbers would make stoi throw.
                row = std::stoi(parameters) - 1;
                column = std::stoi(parameters.substr(parameters.find(';') + 1)) - 1;
            }
            // The loop's own step then moves past the final letter, so it is not taken for text.
            i = end;
        } else if (row < 0 || row >= window.rows || column < 0 || column >= window.columns) {
            // The column stays where it is, so the characters after this one count as outside too,
            // until the next H. A real terminal with autowrap off would write them over its last
            // column, where the loss is easy to miss.
            played.wroteOutside = true;
        } else {
            played.rows[row][column++] = bytes[i];
        }
    }
    return played;
}

class SizeNotice : public ::testing::TestWithParam<WindowSize> {};

TEST_P(SizeNotice, StaysInsideTheWindowWithEveryLineCentred) {
    const WindowSize window = GetParam();
    const std::string notice = sizeNotice(window);
    // Mode 2026 is the synchronized update: a terminal that knows it shows the notice in one go,
    // not half drawn. Others ignore it.
    EXPECT_TRUE(notice.starts_with("\x1b[?2026h"));
    EXPECT_TRUE(notice.ends_with("\x1b[?2026l"));
    const PlayedNotice played = play(notice, window);
    EXPECT_FALSE(played.wroteOutside);
    int linesShown = 0;
    for (const std::string& row : played.rows) {
        const std::size_t first = row.find_first_not_of(' ');
        // Blank rows are not lines of the notice, and find_last_not_of would have no place to give
        // for them.
        if (first == std::string::npos) continue;
        ++linesShown;
        // The blanks before and after the text may differ by one, since an odd number can't be
        // halved. Taking the smaller away from each keeps the unsigned subtraction from wrapping.
        // A text of 11 in 80 columns leaves 69 blanks: 34 and 35 pass, while 33 and 36 fail with
        // 3.
        const std::size_t after = row.size() - 1 - row.find_last_not_of(' ');
        EXPECT_LE(after - std::min(after, first), 1u) << "not centred: [" << row << "]";
        EXPECT_LE(first - std::min(after, first), 1u) << "not centred: [" << row << "]";
    }
    // The notice has three lines where there is room; a window of two rows must show two of them
    // and a window of one row just one.
    EXPECT_EQ(linesShown, std::min(window.rows, 3));
}

// Each size falls short of 80 x 25: the first by a single row, the second by a single column, and
// the others in both directions, down to one cell.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SizeNotice,
                         ::testing::Values(WindowSize{80, 24}, WindowSize{79, 40},
                                           WindowSize{30, 10}, WindowSize{12, 2}, WindowSize{1, 1}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // The names of parameterized tests may hold only letters, digits and
                             // underscores, so the form with blanks that PrintTo writes can't be
                             // used here.
                             return std::to_string(info.param.columns) + "x" +
                                    std::to_string(info.param.rows);
                         });

TEST(SizeNotice, SaysWhatSizeIsNeededAndWhatSizeTheWindowHas) {
    const PlayedNotice played = play(sizeNotice({80, 24}), {80, 24});
    std::string text;
    for (const std::string& row : played.rows)
        text += row;
    EXPECT_NE(text.find("80 x 25"), std::string::npos);
    // The word before the numbers sets the window's own size apart from the size that is needed.
    EXPECT_NE(text.find("has 80 x 24"), std::string::npos);
}

// --- The input queue -----------------------------------------------------------

TEST(InputQueue, KeepsKeysInTypingOrderAcrossSplitReads) {
    InputQueue queue;
    const auto now = InputQueue::Clock::now();
    // The Up arrow, ESC [ A, is cut after its bracket. The first call yields the letter and keeps
    // the open sequence; the second must finish it before it reads CR as Enter.
    queue.receive("a\x1b[", now);
    queue.receive("A\r", now);
    EXPECT_EQ(queue.pop(), tui::InputEvent(keyForCharacter('a')));
    EXPECT_EQ(queue.pop(), tui::InputEvent(keys::UP));
    EXPECT_EQ(queue.pop(), tui::InputEvent(keys::ENTER));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

// A character split across reads is whole once its last byte comes; what
// one read completes is one text.
TEST(InputQueue, TextSplitAcrossReadsComesWhole) {
    InputQueue queue;
    queue.setModernInput(true);
    const auto now = InputQueue::Clock::now();
    // These are two of the three bytes of 李, so there is nothing to hand over yet.
    queue.receive("\xe6\x9d", now);
    EXPECT_EQ(queue.pop(), std::nullopt);
    // The first byte completes 李 and 雷 follows whole, so the two come as one text. The letter a
    // comes as a key of its own, and the last two bytes begin 👍, which the next call completes.
    // The literal is cut before the a because it is a hex digit and would be read as part of \xb7.
    queue.receive(
        "\x8e\xe9\x9b\xb7"
        "a\xf0\x9f",
        now);
    queue.receive("\x91\x8d", now);
    EXPECT_EQ(queue.pop(), tui::InputEvent(tui::TextInput{"李雷"}));
    EXPECT_EQ(queue.pop(), tui::InputEvent(keyForCharacter('a')));
    EXPECT_EQ(queue.pop(), tui::InputEvent(tui::TextInput{"👍"}));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

TEST(InputQueue, LoneEscBecomesTheEscKeyOnlyOnceItsWaitIsOver) {
    InputQueue queue;
    // The queue is told the time in each call, so this test can step to either side of the
    // deadline without sleeping.
    const auto typed = InputQueue::Clock::now();
    queue.receive("\x1b", typed);
    EXPECT_EQ(queue.sequenceDeadline(), typed + InputQueue::ESC_WAIT);
    // One millisecond before the deadline the ESC may still be the start of a sequence; at the
    // deadline itself it has become the key.
    queue.expire(typed + InputQueue::ESC_WAIT - 1ms);
    EXPECT_EQ(queue.pop(), std::nullopt);
    queue.expire(typed + InputQueue::ESC_WAIT);
    EXPECT_EQ(queue.pop(), tui::InputEvent(keys::ESC));
    // With nothing left open there must be no deadline, or whoever waits by it would wake for
    // nothing.
    EXPECT_EQ(queue.sequenceDeadline(), std::nullopt);
}

TEST(InputQueue, EscWaitsAsLongAsEscdelaySaysWhenItIsANumberOfMilliseconds) {
    // Only a plain row of digits that fits is taken. A sign, an exponent, a leading blank, an
    // empty value or a number too large gives the usual 25 ms, as does no value at all. "0" is a
    // valid number and means no wait.
    const std::vector<std::pair<const char*, std::chrono::milliseconds>> cases = {
        {nullptr, 25ms}, {"", 25ms},    {"200", 200ms}, {"0", 0ms},
        {"-5", 25ms},    {"1e3", 25ms}, {" 50", 25ms},  {"99999999999999999999", 25ms},
    };
    for (const auto& [escdelay, wait] : cases)
        EXPECT_EQ(escWaitFor(escdelay), wait) << (escdelay ? escdelay : "unset");

    // The rest of the arrow key comes 150 ms after its ESC. With 200 ms to wait, expire leaves the
    // sequence open and it becomes UP; with the usual 25 ms it would already have turned the ESC
    // into a key.
    InputQueue queue(200ms);
    const auto typed = InputQueue::Clock::now();
    queue.receive("\x1b", typed);
    queue.expire(typed + 150ms);
    queue.receive("[A", typed + 150ms);
    EXPECT_EQ(queue.pop(), tui::InputEvent(keys::UP)) << "a split arrow key within ESCDELAY";
}

TEST(InputQueue, DropsWhatIsTypedWhileDroppingButKeepsTheKeysBefore) {
    InputQueue queue;
    const auto now = InputQueue::Clock::now();
    queue.receive("x", now);
    queue.setDropping(true);
    // A letter, a whole arrow key and an ESC that stays alone. The wait of that ESC runs out while
    // dropping is still on, so it must neither turn up as the Esc key nor join the z that is typed
    // later.
    queue.receive("y\x1b[B\x1b", now);
    queue.expire(now + InputQueue::ESC_WAIT);
    queue.setDropping(false);
    queue.receive("z", now);
    EXPECT_EQ(queue.pop(), tui::InputEvent(keyForCharacter('x')));
    EXPECT_EQ(queue.pop(), tui::InputEvent(keyForCharacter('z')));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

// A click is a press and a release of the left or right button on one cell;
// the wheel is one event a step; the middle button and a press alone are
// nothing.
TEST(InputQueue, PairsPressAndReleaseOnOneCellIntoAClick) {
    using Kind = MouseEvent::Kind;
    // The bytes are mouse reports of the form ESC [ < button ; column ; row, ended by M for a
    // press and m for a release. Reports count columns and rows from 1 and events from 0, so 10;5
    // becomes 9, 4. Button 0 is the left, 1 the middle and 2 the right; 64 and 65 are the wheel's
    // steps up and down.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<tui::InputEvent> events;
    };
    // In the last case below, the press at 2;2 takes the place of the one at 10;5. The click at 1,
    // 1 uses it up, and the release at 10;5 then finds no press to pair with.
    const std::string leftDown = "\x1b[<0;10;5M", leftUp = "\x1b[<0;10;5m";
    const Case cases[] = {
        {"left click", leftDown + leftUp, {MouseEvent{Kind::LeftClick, 9, 4}}},
        {"right click", "\x1b[<2;1;25M\x1b[<2;1;25m", {MouseEvent{Kind::RightClick, 0, 24}}},
        {"wheel",
         "\x1b[<64;3;3M\x1b[<65;4;4M",
         {MouseEvent{Kind::WheelUp, 2, 2}, MouseEvent{Kind::WheelDown, 3, 3}}},
        {"press alone", leftDown, {}},
        {"release alone", leftUp, {}},
        {"released on another cell", leftDown + "\x1b[<0;11;5m", {}},
        {"released as another button", leftDown + "\x1b[<2;10;5m", {}},
        {"middle click", "\x1b[<1;10;5M\x1b[<1;10;5m", {}},
        {"a key between press and release",
         leftDown + "x" + leftUp,
         {keyForCharacter('x'), MouseEvent{Kind::LeftClick, 9, 4}}},
        {"a second press replaces the first",
         leftDown + "\x1b[<0;2;2M\x1b[<0;2;2m" + leftUp,
         {MouseEvent{Kind::LeftClick, 1, 1}}},
    };
    for (const Case& c : cases) {
        // A new queue for each case, so that a press left without its release can't pair up in the
        // next one.
        InputQueue queue;
        queue.receive(c.bytes, InputQueue::Clock::now());
        std::vector<tui::InputEvent> events;
        // Takes everything there is, so an event too many fails the comparison just as a missing
        // one does.
        while (const std::optional<tui::InputEvent> event = queue.pop())
            events.push_back(*event);
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST(InputQueue, APressDroppedUnderTheNoticeMakesNoClickAfterIt) {
    InputQueue queue;
    const auto now = InputQueue::Clock::now();
    queue.setDropping(true);
    queue.receive("\x1b[<0;10;5M", now);
    queue.setDropping(false);
    // The first release belongs to the dropped press and must give nothing. The pair after it
    // shows that clicks work again: 3;3 becomes 2, 2.
    queue.receive("\x1b[<0;10;5m\x1b[<0;3;3M\x1b[<0;3;3m", now);
    EXPECT_EQ(queue.pop(), tui::InputEvent(MouseEvent{MouseEvent::Kind::LeftClick, 2, 2}));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

// --- The console on a pseudo-terminal ---------------------------------------

constexpr std::string_view TAKEN =
    "\x1b[6n\x1b"
    "7\x1b[?7l";  // cursor place asked and saved, autowrap off
// Plain attributes, cursor visible, autowrap on. These are the console's last bytes, so a test
// that reads up to them has all that was sent.
constexpr std::string_view RESTORED = "\x1b[0m\x1b[?25h\x1b[?7h";

ScreenArray blankScreen() {
    ScreenArray cells;
    cells.fill(makeCell(' ', 0x07));
    return cells;
}

TEST(TerminalConsole, TurnsAutowrapOffAndLeavesTheTerminalAsItFoundIt) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    { TerminalConsole console(pty.slave(), pty.slave()); }
    const std::string sent = pty.outputUntil(RESTORED);
    EXPECT_TRUE(sent.starts_with(TAKEN)) << sent;
    // ESC 8 puts back the cursor place that ESC 7 saved at the start. The literal is written in
    // two parts because \x1b8 would be read as one hex escape.
    EXPECT_TRUE(sent.ends_with(std::string("\x1b"
                                           "8") +
                               std::string(RESTORED)))
        << "the cursor goes back where it was: " << sent;
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

TEST(TerminalConsole, HandsOverKeysTypedAheadInOrderAndTellsALoneEsc) {
    PtyPair pty;
    TerminalConsole console(pty.slave(), pty.slave());
    // These keys come in during a delay, which must keep them for the next request and not lose
    // them.
    pty.type("a\x1b[D");
    console.waitMs(20);
    // Nothing follows the ESC, so the last nextInput below has to let its wait run out before it
    // can call it the Esc key.
    pty.type("\r\x1b");
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keyForCharacter('a')});
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keys::LEFT});
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keys::ENTER});
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keys::ESC});
}

TEST(TerminalConsole, ReportsTheMouseWhileItRunsOnlyWhenAskedTo) {
    const std::string on(escapes::MOUSE_REPORTING_ON), off(escapes::MOUSE_REPORTING_OFF);
    {
        // Without the third argument the console must never ask for mouse reports, neither at the
        // start nor at the end.
        PtyPair pty;
        { TerminalConsole console(pty.slave(), pty.slave()); }
        const std::string sent = pty.outputUntil(RESTORED);
        EXPECT_EQ(sent.find("\x1b[?1000"), std::string::npos) << sent;
    }
    PtyPair pty;
    {
        TerminalConsole console(pty.slave(), pty.slave(), MouseReporting::On);
        // The x directly after the release shows that the report is taken up to its last byte and
        // no further.
        pty.type("\x1b[<0;5;3M\x1b[<0;5;3mx");
        EXPECT_EQ(PrintableInput{console.nextInput()},
                  (PrintableInput{MouseEvent{MouseEvent::Kind::LeftClick, 4, 2}}));
        EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keyForCharacter('x')});
    }
    const std::string sent = pty.outputUntil(RESTORED);
    EXPECT_TRUE(sent.starts_with(std::string(TAKEN) + on)) << sent;
    EXPECT_NE(sent.find(off, on.size()), std::string::npos) << sent;
    EXPECT_TRUE(sent.ends_with(RESTORED)) << sent;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// The signal that came, as the wait left by it reports it; 0 if none did.
int signalEnding(const std::function<void()>& wait) {
    try {
        wait();
    } catch (const ProgramInterrupted& interrupted) {
        // Any other exception, such as TerminalClosed, goes on to the caller and fails the test.
        return interrupted.signal();
    }
    return 0;
}

TEST_P(EndingSignal, LeavesAKeyWaitOrADelayEvenOfZeroAsProgramInterrupted) {
    PtyPair pty;
    // The console must exist before the first raise: by default each of these signals ends the
    // process, and the test with it.
    TerminalConsole console(pty.slave(), pty.slave());
    // Each signal is raised before its wait begins, so the console has to remember it until then.
    // A wait that watched only for signals arriving during it would miss this one.
    std::raise(GetParam());
    EXPECT_EQ(signalEnding([&] { console.nextInput(); }), GetParam());
    std::raise(GetParam());
    // A minute is far longer than the test should take, so a delay that slept through the signal
    // would be plain to see.
    EXPECT_EQ(signalEnding([&] { console.waitMs(60000); }), GetParam());
    std::raise(GetParam());
    // A program that only ever makes delays of 0 must still be possible to stop, so even these
    // look for a signal.
    EXPECT_EQ(signalEnding([&] { console.waitMs(0); }), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));

TEST(TerminalConsole, ATimedWaitRunsOutWithNothingAndHandsOverWhatWasTyped) {
    PtyPair pty;
    TerminalConsole console(pty.slave(), pty.slave());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(console.nextInputWithin(60ms), std::nullopt);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    pty.type("q");
    // The wait of 0 below gives the byte no time to arrive, so it must be there already.
    ASSERT_TRUE(pty.typedArrived());
    EXPECT_EQ(console.nextInputWithin(0ms), tui::InputEvent(keyForCharacter('q')));
    pty.type("\x1b[Z");
    // ESC [ Z is Shift+Tab. The 2000 ms are only an upper limit for its arrival.
    EXPECT_EQ(console.nextInputWithin(2000ms), tui::InputEvent(keys::SHIFT_TAB));
}

TEST(TerminalConsole, AClosedTerminalEndsTheKeyWaitWithTerminalClosed) {
    PtyPair pty;
    TerminalConsole console(pty.slave(), pty.slave());
    // Closing the master hangs up the slave, as closing a terminal's window does. No key can come
    // any more, so the wait has to end with an exception.
    pty.closeMaster();
    EXPECT_THROW(console.nextInput(), TerminalClosed);
}

TEST(TerminalConsole, SmallWindowShowsTheNoticeDropsKeysAndRepaintsOnceLargeEnough) {
    // One row short of the 25 that are needed, so the console starts under the notice.
    PtyPair pty(80, 24);
    TerminalConsole console(pty.slave(), pty.slave());
    // The request to be resized must come before the notice's own text, since the output is read
    // only up to the size it shows.
    EXPECT_NE(pty.outputUntil("80 x 24").find(RESIZE_REQUEST), std::string::npos);

    ScreenArray cells = blankScreen();
    cells[0] = makeCell('Q', 0x4F);
    // The frame is accepted but must not be drawn over the notice. The console has to keep it,
    // because the Q is expected further down without another present.
    console.present(ScreenView{cells, std::nullopt, false, 0x07});
    console.toneOn(440);  // a bell: something to wait for that comes after
    EXPECT_EQ(pty.outputUntil("\a").find('Q'), std::string::npos) << "drawn under the notice";

    // The key comes before the window grows, and is taken in under the notice.
    pty.type("x");
    // Were the x still on its way when the window grows, it would rightly be handed over, and the
    // test would fail by chance.
    ASSERT_TRUE(pty.typedArrived());
    pty.resize(80, 25);
    // Raised by hand, so the console hears of the new size whether or not the kernel signals this
    // process for the pseudo-terminal.
    std::raise(SIGWINCH);
    // The short delay gives the console its turn to act on the signal and repaint.
    console.waitMs(1);
    EXPECT_NE(pty.outputUntil("Q").find('Q'), std::string::npos) << "not repainted";
    pty.type("y");
    // The first key to come out is y, so the x typed under the notice was dropped.
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keyForCharacter('y')});
}

// A delay under the notice stands still until the window is large enough,
// then takes what was left of it: the time under the notice does not count,
// and even a wait of 0 waits for the window.
TEST(TerminalConsole, DelaysStandStillWhileTheNoticeShows) {
    const auto noticeTime = 300ms;
    PtyPair pty(80, 25);
    TerminalConsole console(pty.slave(), pty.slave());
    // The window shrinks as each wait begins and grows again noticeTime later.
    const auto shrinkFor = [&](std::uint16_t milliseconds) {
        // Taken before the window shrinks, so the whole time under the notice is part of what is
        // measured.
        const auto before = std::chrono::steady_clock::now();
        pty.resize(80, 24);
        std::raise(SIGWINCH);
        std::thread grower([&] {
            std::this_thread::sleep_for(noticeTime);
            pty.resize(80, 25);
            // raise would send the signal to this helper thread alone. kill sends it to the
            // process, so the thread that waits can be woken by it.
            kill(getpid(), SIGWINCH);
        });
        console.waitMs(milliseconds);
        const auto waited = std::chrono::steady_clock::now() - before;
        grower.join();
        return waited;
    };
    for (const std::uint16_t milliseconds : {200, 0}) {
        // With 300 ms under the notice, the delay of 200 must take at least 480 ms and the delay
        // of 0 at least 280. A delay that ran on under the notice would be over after about 300.
        const auto waited = shrinkFor(milliseconds);
        // Less the moment the wait takes to notice the window shrunk.
        EXPECT_GE(waited, std::chrono::milliseconds(milliseconds) + noticeTime - 20ms)
            << "a wait of " << milliseconds << " ms took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
    }
    EXPECT_NE(pty.outputUntil("80 x 24").find("80 x 24"), std::string::npos) << "no notice";
}

// The notice hides the cursor; once the window is large enough, a program
// that never placed it finds it where the terminal had it, visible, and one
// that hid it finds it hidden.
TEST(TerminalConsole, AfterTheNoticeTheCursorIsAsTheProgramLeftIt) {
    for (const bool placedOffTheScreen : {false, true}) {
        PtyPair pty(80, 24);
        // The last two numbers are where the terminal's cursor stands at first, column 10 and row
        // 10 counted from 0. The scripted terminal answers the console's question with that place,
        // which lets the console put the cursor back there.
        testing::ScriptedTerminal terminal(pty.master(), {false, true, true, true}, 10, 10);
        TerminalConsole console(pty.slave(), pty.slave());
        ScreenArray cells = blankScreen();
        cells[0] = makeCell('Q', 0x4F);
        // SCREEN_ROWS is one past the last row, which is how a program hides the cursor. With
        // nullopt it has never placed it.
        const std::optional<CursorPosition> cursor =
            placedOffTheScreen ? std::optional<CursorPosition>({0, SCREEN_ROWS}) : std::nullopt;
        console.present(ScreenView{cells, cursor, false, 0x07});
        pty.resize(80, 25);
        std::raise(SIGWINCH);
        console.waitMs(1);
        // The bell marks the end of the repaint, so the terminal model is looked at only once it
        // has taken in everything.
        console.toneOn(440);
        ASSERT_NE(terminal.receivedUntil("\a").find('Q'), std::string::npos) << "not repainted";
        terminal.inspect([&](const testing::VirtualTerminal& vt) {
            EXPECT_EQ(vt.cursorVisible(), !placedOffTheScreen);
            if (!placedOffTheScreen) {
                EXPECT_EQ(vt.cursorColumn(), 10);
                EXPECT_EQ(vt.cursorRow(), 10);
            }
        });
    }
}

// --- What the terminal is asked before the first frame ---------------------------

TEST(GlyphProbe, TellsTheTerminalsApartByTheColumnsTheCursorAdvanced) {
    // The probe starts in column 11 by the terminal's count. Two columns further, at 13, both
    // glyphs were narrow; at 14 one of them took two; at 15 each of the four bytes was drawn as a
    // character, so UTF-8 is not decoded. One or five columns fit none of these, and neither does
    // a report from another row, so they give no answer.
    struct Case {
        CursorReport report;
        std::optional<TerminalGlyphs> glyphs;
    };
    // A probe at row 0, column 10: the terminal counts them from 1.
    const std::vector<Case> cases = {
        {{1, 13}, TerminalGlyphs{GlyphSet::Unicode, AmbiguousWidth::Narrow}},
        {{1, 14}, TerminalGlyphs{GlyphSet::AmbiguousNarrow, AmbiguousWidth::Narrow}},
        {{1, 15}, TerminalGlyphs{GlyphSet::Ascii, AmbiguousWidth::Narrow}},
        {{1, 12}, std::nullopt},
        {{1, 16}, std::nullopt},
        {{2, 13}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glyphsFromReport(0, 10, c.report), c.glyphs) << c.report.column;
}

// © and § in UTF-8, then the question where the cursor is. § is of ambiguous width and © is not,
// so a terminal that draws such characters wide moves three columns and not two or four.
constexpr std::string_view GLYPH_PROBE = "\xc2\xa9\xc2\xa7\x1b[6n";

// A window of the kinds of glyph the programs draw, at row 3: a double
// frame, the desktop's half block, an accented letter, the walker, the
// pull-down's padding, a letter and a maze's wall.
constexpr std::array<std::uint8_t, 8> PROBED_CODES = {201, 205, 220, 130, 1, 249, 'A', 178};
// Places in PROBED_CODES, of 220 and 178. They must be changed along with that array.
constexpr std::size_t DESKTOP = 2;
constexpr std::size_t WALL = 7;

// Writes the window into the caller's array. The probed codes stand at columns 10, 12 and so on up
// to 24 of row 3, and the double line fills the columns between. A glyph drawn two columns wide
// would therefore run into its neighbour and be noticed.
ScreenView glyphWindow(ScreenArray& cells) {
    cells = blankScreen();
    for (int column = 10; column < 30; ++column)
        cells[3 * SCREEN_COLUMNS + column] = makeCell(205, 0x1F);
    for (std::size_t i = 0; i < PROBED_CODES.size(); ++i)
        cells[3 * SCREEN_COLUMNS + 10 + static_cast<int>(i) * 2] = makeCell(PROBED_CODES[i], 0x1F);
    return ScreenView{cells, std::nullopt, false, 0x07};
}

struct TerminalCase {
    std::string name;
    // In order: ambiguous characters are drawn wide, UTF-8 is decoded, the question for the
    // cursor's place is answered, the one for the device attributes is answered.
    testing::VirtualTerminal::Behaviour behaviour;
    std::u32string shown;  // what the terminal shows for PROBED_CODES
    // True where the terminal tells its cursor's place, so the console can return to it after
    // drawing. Where it does not, the cursor must be hidden instead.
    bool keepsTheCursorInPlace;
    // Glyphs written over the right half of a wide one: only the probe's
    // own §, on a wide terminal, which the frame then draws over.
    int overWideGlyphs = 0;
};

void PrintTo(const TerminalCase& terminal, std::ostream* out) {
    *out << terminal.name;
}

class TerminalKinds : public ::testing::TestWithParam<TerminalCase> {};

// The program starts with the terminal's cursor at row 11, column 11 and
// draws its first frame; the terminal answers as its kind does, at once.
TEST_P(TerminalKinds, FirstFrameFitsWaitingOnlyOnTheQuietOne) {
    PtyPair pty;
    testing::ScriptedTerminal terminal(pty.master(), GetParam().behaviour, 10, 10);
    TerminalConsole console(pty.slave(), pty.slave());
    // The attributes are asked for last and nearly every terminal answers that question. Its
    // answer therefore shows that no other is still to come, and only a terminal that leaves it
    // unanswered makes the first frame wait its full time.
    const bool silent = !GetParam().behaviour.answersAttributes;
    EXPECT_TRUE(terminal.receivedUntil("\x1b[?7l")
                    .starts_with("\x1b[6n\x1b"
                                 "7"))
        << "the cursor's place is asked before anything else";
    // The key reaches the console ahead of the terminal's answers. Sorting those out must not lose
    // it, and it must still come first below.
    pty.type("k");
    ASSERT_TRUE(pty.typedArrived());

    ScreenArray cells;
    const auto before = std::chrono::steady_clock::now();
    console.present(glyphWindow(cells));
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(waited >= WIDTH_PROBE_WAIT, silent)
        << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";

    console.toneOn(440);  // a bell: something to wait for that comes after
    const std::string sent = terminal.receivedUntil("\a");
    EXPECT_NE(sent.find(GLYPH_PROBE), std::string::npos);
    EXPECT_NE(sent.find("\x1b[c"), std::string::npos) << "the questions are closed";
    terminal.inspect([&](const testing::VirtualTerminal& vt) {
        std::u32string shown;
        for (std::size_t i = 0; i < PROBED_CODES.size(); ++i)
            shown += vt.cell(10 + static_cast<int>(i) * 2, 3).codePoint;
        EXPECT_EQ(shown, GetParam().shown);
        EXPECT_NE(shown[DESKTOP], shown[WALL]) << "walls look like the desktop around them";
        EXPECT_EQ(vt.c1Controls(), 0);
        EXPECT_EQ(vt.glyphsOverWideGlyphs(), GetParam().overWideGlyphs);
        EXPECT_EQ(vt.cursorVisible(), GetParam().keepsTheCursorInPlace);
        if (GetParam().keepsTheCursorInPlace) {
            EXPECT_EQ(vt.cursorColumn(), 10);
            EXPECT_EQ(vt.cursorRow(), 10);
        }
        EXPECT_EQ(vt.errors(), std::vector<std::string>{});
    });

    // An answer that comes too late is still no key.
    if (silent) pty.type("\x1b[1;12R");
    // Both forms must give the same key, code 130, so the console has to read input in the
    // encoding it found the terminal to use.
    pty.type(GetParam().behaviour.decodesUtf8 ? "\xc3\xa9" : "\xe9");
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{keyForCharacter('k')});
    EXPECT_EQ(PrintableInput{console.nextInput()}, PrintableInput{makeKey(0, 130)})
        << "é, as the terminal sends it";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalKinds,
    ::testing::Values(TerminalCase{"Utf8Narrow", {false, true, true, true}, U"╔═▄é☺∙A▓", true},
                      TerminalCase{"Utf8Wide", {true, true, true, true}, U"+-░e☺∙A#", true, 1},
                      TerminalCase{"LatinOne", {false, false, true, true}, U"┌─▒e@·A#", true},
                      TerminalCase{
                          "DeviceAttributesOnly", {false, true, false, true}, U"╔═▄é☺∙A▓", false},
                      TerminalCase{"Silent", {false, true, false, false}, U"╔═▄é☺∙A▓", false}),
    [](const ::testing::TestParamInfo<TerminalCase>& info) { return info.param.name; });

// Every code from 1 up, from row 10 on.
int cellOfCode(int code) {
    // Code 255 lands at 1055, which is row 13, column 15 on 80 columns, so the codes stay clear of
    // the glyph window in row 3.
    return 10 * SCREEN_COLUMNS + code;
}

struct EveryCodeShown {
    // From the first question to the last byte at exit.
    std::string sent;
    // What the terminal shows for each code (0 for code 0).
    std::u32string shown;
};

// The glyph window and then every code on a terminal of that behaviour.
EveryCodeShown everyCodeOn(testing::VirtualTerminal::Behaviour behaviour) {
    PtyPair pty;
    testing::ScriptedTerminal terminal(pty.master(), behaviour);
    {
        // The console ends with this scope, so the bytes it sends at exit are part of the result
        // too.
        TerminalConsole console(pty.slave(), pty.slave());
        ScreenArray cells;
        // The first frame brings the questions to the terminal; the second is drawn with what they
        // told.
        console.present(glyphWindow(cells));
        for (int code = 1; code < 256; ++code)
            cells[cellOfCode(code)] = makeCell(static_cast<std::uint8_t>(code), 0x1F);
        console.present(ScreenView{cells, std::nullopt, false, 0x07});
    }
    // Waiting for the last bytes first makes sure the terminal has drawn everything before its
    // cells are read.
    EveryCodeShown result{terminal.receivedUntil(RESTORED), U""};
    terminal.inspect([&](const testing::VirtualTerminal& vt) {
        for (int code = 0; code < 256; ++code) {
            const int cell = cellOfCode(code);
            // The place held for code 0 lets the text be indexed by the code itself.
            result.shown +=
                code == 0 ? U'\0' : vt.cell(cell % SCREEN_COLUMNS, cell / SCREEN_COLUMNS).codePoint;
        }
    });
    return result;
}

// Bytes an 8-bit terminal takes for C1 controls.
std::ptrdiff_t controlBytesIn(std::string_view sent) {
    return std::count_if(sent.begin(), sent.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x80 && value <= 0x9F;
    });
}

// A terminal that does not decode UTF-8 gets no byte it could take for a
// control, from the first question to the last byte at exit, and is left in
// its own character set.
TEST(TerminalKinds, AnEightBitTerminalGetsOnlyAsciiAndItsOwnCharactersBack) {
    const std::string sent = everyCodeOn({false, false, true, true}).sent;
    const std::size_t probe = sent.find(GLYPH_PROBE);
    ASSERT_NE(probe, std::string::npos);
    // The four bytes of © and § are above 0x7F themselves, so the count starts after them. From
    // there on the console knows the terminal is 8-bit and must send ASCII only.
    const std::string afterProbe = sent.substr(probe + GLYPH_PROBE.size());
    EXPECT_EQ(std::count_if(afterProbe.begin(), afterProbe.end(),
                            [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }),
              0);
    // This count takes in the probe as well: its bytes, C2 A9 C2 A7, all lie above the range of
    // the controls.
    EXPECT_EQ(controlBytesIn(sent), 0);
    // ESC ( B selects ASCII again, so the shell's text does not come out as line drawing
    // afterwards.
    EXPECT_TRUE(sent.ends_with(std::string("\x1b(B\x1b"
                                           "8") +
                               std::string(RESTORED)))
        << sent;
}

// An 8-bit terminal that answers no question is known by the locale's set
// alone: it gets that set's characters, and no byte it would take for a control.
struct SilentEightBitCase {
    const char* name;
    const char* input;  // localedef's, with the charmap
    const char* charmap;
    std::uint8_t code;  // a glyph the set holds from 0xA0 up
    char byte;          // its byte there
};

void PrintTo(const SilentEightBitCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentEightBitTerminal : public ::testing::TestWithParam<SilentEightBitCase> {};

TEST_P(SilentEightBitTerminal, GetsTheLocalesSetAndNoControlByte) {
    // The locale in use is declared second, so it is destroyed first, while the made locale it
    // names still exists.
    const testing::MadeLocale made(GetParam().input, GetParam().charmap);
    const testing::LocaleInUse locale(made.name(), made.path());
    // With all four flags off, nothing the terminal sends can tell the console that it does not
    // decode UTF-8.
    const EveryCodeShown terminal = everyCodeOn({false, false, false, false});
    EXPECT_EQ(controlBytesIn(terminal.sent), 0);
    // The terminal model reads each byte as its Latin-1 character.
    EXPECT_EQ(terminal.shown[GetParam().code],
              static_cast<char32_t>(static_cast<unsigned char>(GetParam().byte)))
        << "not the set's own byte";
}

INSTANTIATE_TEST_SUITE_P(Locales, SilentEightBitTerminal,
                         ::testing::Values(
                             // The double line of the frames, and ▓, which KOI8-R
                             // has at 0x92, a control on the terminal.
                             SilentEightBitCase{"KoiEightR", "ru_RU", "KOI8-R", 205, '\xa0'},
                             SilentEightBitCase{"LatinOne", "en_US", "ISO-8859-1", 130, '\xe9'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphProbe, WaitsForTheFirstUpdateAfterTheSizeNotice) {
    PtyPair pty(80, 24);
    TerminalConsole console(pty.slave(), pty.slave());
    ScreenArray cells;
    console.present(glyphWindow(cells));
    console.toneOn(440);
    EXPECT_EQ(pty.outputUntil("\a").find(GLYPH_PROBE), std::string::npos) << "under the notice";

    pty.resize(80, 25);
    std::raise(SIGWINCH);
    console.waitMs(1);
    // These three bytes are ═, which the window is filled with. Reading only up to the first one
    // shows that the probe goes out before the frame is drawn. Nobody answers it here, and the
    // frame must come all the same.
    EXPECT_NE(pty.outputUntil("\xe2\x95\x90").find(GLYPH_PROBE), std::string::npos);
}

// --- Program entry -----------------------------------------------------------

bool programRan = false;
// The tests clear programRan before they call the entry; if it is still false afterwards, the
// program was never started.
int recordingProgram() {
    programRan = true;
    return 0;
}

// Name, version and help text. They appear in the expected output below: the name opens each
// message, and "demo 9.8.7" answers --version.
const ProgramInfo DEMO_INFO{"demo", "9.8.7", "Shows nothing.\nKeys: none."};

struct EntryCase {
    std::vector<std::string> arguments;
    // 0 for a question answered and 2 for an argument not taken. The refusals further down, where
    // a stream is no terminal, give 1.
    int status;
    std::string out;
    std::string error;
};

void PrintTo(const EntryCase& entry, std::ostream* out) {
    for (const std::string& argument : entry.arguments)
        *out << argument << ' ';
}

class EntryArguments : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryArguments, AreAnsweredWithoutTouchingTheTerminal) {
    std::vector<std::string> arguments = {"demo"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // The pointers lead into the strings of arguments, so that vector must not change or go away
    // until the entry has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    programRan = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status =
        runInTerminal(static_cast<int>(argv.size()), argv.data(), DEMO_INFO, recordingProgram);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(out, GetParam().out);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_FALSE(programRan);
}

// A known option followed by another argument is refused as well. The message names the second
// one, and the version is not printed first.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryArguments,
    ::testing::Values(
        EntryCase{{"--help"},
                  0,
                  "Usage: demo [--no-mouse | --help | --version]\nShows nothing.\nKeys: none.\n",
                  ""},
        EntryCase{{"--version"}, 0, "demo 9.8.7\n", ""},
        EntryCase{{"-x"},
                  2,
                  "",
                  "demo: unexpected argument \"-x\" (it takes --no-mouse, --help or --version "
                  "only)\n"},
        EntryCase{{"--version", "more"},
                  2,
                  "",
                  "demo: unexpected argument \"more\" (it takes --no-mouse, --help or --version "
                  "only)\n"},
        EntryCase{{"--no-mouse", "more"},
                  2,
                  "",
                  "demo: unexpected argument \"more\" (it takes --no-mouse, --help or --version "
                  "only)\n"}));

// Runs the entry with standard input replaced by fd, then puts it back.
std::string refusalWithInput(int fd, int& status) {
    // The duplicate keeps the real standard input open while fd stands in its place, so it can be
    // put back at the end.
    const int savedInput = dup(STDIN_FILENO);
    dup2(fd, STDIN_FILENO);
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    programRan = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The capture has put a file in the place of standard output, so neither stream is a terminal
    // when fd is a pipe. The message then names the input, which shows that it is judged first.
    status = runInTerminal(1, argv, DEMO_INFO, recordingProgram);
    ::testing::internal::GetCapturedStdout();
    const std::string error = ::testing::internal::GetCapturedStderr();
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    return error;
}

TEST(EntryRefusal, InputFromAPipeIsRefusedWithOneLine) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int status = 0;
    const std::string error = refusalWithInput(ends[0], status);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(error,
              "demo: standard input is not a terminal (it is a pipe); run it in an 80x25 "
              "terminal\n");
    EXPECT_FALSE(programRan);
}

TEST(EntryRefusal, OutputToAFileIsRefusedWithOneLineAndTheTerminalUntouched) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    int status = 0;
    // Here the input is a terminal, so the refusal must come from the captured output, which is a
    // file.
    const std::string error = refusalWithInput(pty.slave(), status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(error,
              "demo: standard output is not a terminal (it is a file); run it in an 80x25 "
              "terminal\n");
    EXPECT_FALSE(programRan);
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
    // A mark sent by the test itself. If the output up to it is the mark alone, the entry sent
    // nothing before it, and the test need not wait for bytes that should never come.
    ASSERT_EQ(write(pty.slave(), "#", 1), 1);
    EXPECT_EQ(pty.outputUntil("#"), "#") << "something was sent to the terminal";
}

// Inside GNU screen a lone Esc would wait for the next key while the mouse is
// reported, so there, as with --no-mouse, the program answers keys only.
TEST(MouseReportingChoice, OnExceptForKeysOnlyOrInsideGnuScreen) {
    // The environment's second entry is TERM and the third STY. TERM alone does not settle it, as
    // tmux gives itself a name beginning with screen too; with the fourth entry set, as in the
    // tmux case, the mouse stays on.
    struct Case {
        const char* where;
        bool keysOnly;
        TerminalEnvironment environment;
        MouseReporting expected;
    };
    const std::vector<Case> cases = {
        {"xterm", false, {nullptr, "xterm-256color", nullptr, nullptr}, MouseReporting::On},
        {"tmux", false, {nullptr, "screen-256color", nullptr, "/tmp/t,1,0"}, MouseReporting::On},
        {"--no-mouse", true, {nullptr, "xterm-256color", nullptr, nullptr}, MouseReporting::Off},
        {"screen, by STY",
         false,
         {nullptr, "xterm", "1234.pts-0.host", nullptr},
         MouseReporting::Off},
        {"screen, by TERM", false, {nullptr, "screen", nullptr, nullptr}, MouseReporting::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouseReportingFor(c.keysOnly, c.environment), c.expected) << c.where;
}

// --- Program entry on a terminal -----------------------------------------------

// Standard input and output on a pseudo-terminal for the lifetime of the object.
class StandardStreamsOn {
  public:
    explicit StandardStreamsOn(int fd) : input_(dup(STDIN_FILENO)), output_(dup(STDOUT_FILENO)) {
        // Text still in the buffer belongs to the old output and would otherwise end up on the
        // pseudo-terminal.
        std::fflush(stdout);
        dup2(fd, STDIN_FILENO);
        dup2(fd, STDOUT_FILENO);
    }
    ~StandardStreamsOn() {
        // The other way round: what the program left in the buffer must go to the pseudo-terminal
        // before the old output is back.
        std::fflush(stdout);
        dup2(input_, STDIN_FILENO);
        dup2(output_, STDOUT_FILENO);
        close(input_);
        close(output_);
    }

  private:
    // Duplicates of the streams as they were, owned by this object. The destructor puts them back
    // and then closes them.
    int input_;
    int output_;
};

int runProgramOn(PtyPair& pty, int (*program)()) {
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    // Lives until the entry has returned, so the restoring bytes still go to the pseudo-terminal
    // and not to the test's own output.
    StandardStreamsOn streams(pty.slave());
    return runInTerminal(1, argv, DEMO_INFO, program);
}

struct ProgramEnd {
    std::string name;
    // A plain function pointer; the lambdas below convert to it because they capture nothing.
    int (*program)();
    // Typed before it starts. A program that reads nothing gets nothing: the
    // kernel may hand a key over after the terminal is restored, and its
    // echo would then follow the restoring bytes.
    std::string typed;
    // The program's own result, or 1 if it ended by an exception, whose text is then expected in
    // error after the program's name.
    int status;
    std::string error;
};

void PrintTo(const ProgramEnd& end, std::ostream* out) {
    *out << end.name;
}

class EntryOnATerminal : public ::testing::TestWithParam<ProgramEnd> {};

TEST_P(EntryOnATerminal, ReturnsTheProgramsStatusWithTheTerminalRestored) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    // The kernel holds the bytes until the program reads them, so no second thread is needed to
    // type.
    if (!GetParam().typed.empty()) pty.type(GetParam().typed);
    ::testing::internal::CaptureStderr();
    const int status = runProgramOn(pty, GetParam().program);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().error);
    EXPECT_EQ(status, GetParam().status);
    const std::string sent = pty.outputUntil(RESTORED);
    EXPECT_TRUE(sent.ends_with(RESTORED));
    EXPECT_NE(sent.find(escapes::MOUSE_REPORTING_ON), std::string::npos);
    EXPECT_GT(sent.rfind(escapes::MOUSE_REPORTING_OFF), sent.rfind(escapes::MOUSE_REPORTING_ON))
        << "mouse reporting is left on";
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

// The 7 can't be mistaken for a status of the entry's own, which are 0, 1 and 2 in these tests.
INSTANTIATE_TEST_SUITE_P(
    Ends, EntryOnATerminal,
    ::testing::Values(
        ProgramEnd{"Returns", [] { return readKey() == keys::ESC ? 7 : 0; }, "\x1b", 7, ""},
        ProgramEnd{"Throws", []() -> int { throw std::runtime_error("out of mazes"); }, "", 1,
                   "demo: out of mazes\n"}),
    [](const ::testing::TestParamInfo<ProgramEnd>& info) { return info.param.name; });

TEST(EntryOnATerminalDeathTest, AFatalErrorStillRestoresTheTerminal) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    // The statement runs in a child process that shares the pseudo-terminal, so the parent can
    // read what the child sent and see the settings it left. terminate does not unwind the stack,
    // so the restoring can't depend on destructors. The empty pattern accepts whatever the child
    // writes to standard error.
    EXPECT_DEATH(runProgramOn(pty, []() -> int { std::terminate(); }), "");
    const std::string sent = pty.outputUntil(RESTORED);
    EXPECT_TRUE(sent.ends_with(RESTORED));
    EXPECT_NE(sent.rfind(escapes::MOUSE_REPORTING_OFF), std::string::npos);
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

}  // namespace
}  // namespace tui::terminal
