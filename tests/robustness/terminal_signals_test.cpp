// The terminal against signals, stalls and pastes: a program runs through the
// entry in a child process of its own on a pseudo-terminal, as a shell would
// start it, and the test plays the terminal and the user who sends signals.
// After each ending the terminal settings must be those from before, the
// restoring bytes must have been sent, and the process must have ended the
// way the shell expects (by the very signal, or stopped by it).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include <tui/console.h>
#include <tui/painting.h>
#include <tui/terminal/terminal_main.h>

#include "child_program.h"
#include "pty_pair.h"
#include "vt/escapes.h"

namespace tui {
namespace {

namespace escapes = terminal::escapes;
using namespace std::chrono_literals;
using tui::testing::ChildProgram;
using tui::testing::describeStatus;
using tui::testing::nameOf;
using tui::testing::PtyPair;
using tui::testing::sameSettings;
using tui::testing::settingsOf;

// What the console sends when it takes the terminal and when it gives it back.
constexpr std::string_view TAKEN =
    "\x1b[6n\x1b"
    "7\x1b[?7l";
constexpr std::string_view RESTORED = "\x1b[0m\x1b[?25h\x1b[?7h";

// A program that runs until a signal ends it.
int waitForever() {
    for (;;)
        readKey();
}

// A program that shows something it can be recognised by when repainted.
int showQuestionMarks() {
    writeAt("??", 10, 5, 15, 4);
    for (;;)
        readKey();
}

// The whole screen in colour, with a mark near its end that every repaint
// sends once.
int showDesktopWithMark() {
    paintDesktop();
    writeAt("??", 70, 24, 15, 4);
    for (;;)
        readKey();
}

int readUntilEsc() {
    while (readKey() != keys::ESC) {
    }
    return 0;
}

// Frames that differ in every cell, one after the other, with no pause: a
// terminal that does not read soon stops taking them.
int drawWithoutEnd() {
    for (std::uint8_t frame = 0;; ++frame) {
        fillScreen(static_cast<std::uint8_t>('A' + frame % 26), frame % 16,
                   static_cast<std::uint8_t>((frame + 1) % 8));
        delayMs(0);
    }
}

int writeToAReadOnlyPage() {
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
    return 0;
}

int abortAtOnce() {
    std::abort();
}

// --- Signals that end the process ----------------------------------------------

struct EndingCase {
    const char* name;
    int signal;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalSent : public ::testing::TestWithParam<EndingCase> {};

TEST_P(SignalSent, RestoresTheTerminalAndEndsTheProcessByThatSignal) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, waitForever);
    ASSERT_NE(pty.outputUntil(TAKEN).find(TAKEN), std::string::npos);
    child.send(GetParam().signal);
    const std::optional<int> status = child.status(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(describeStatus(*status), "ended by " + nameOf(GetParam().signal));
    EXPECT_TRUE(pty.outputUntil(RESTORED).ends_with(RESTORED));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalSent,
                         ::testing::Values(EndingCase{"HUP", SIGHUP}, EndingCase{"INT", SIGINT},
                                           EndingCase{"QUIT", SIGQUIT}, EndingCase{"TERM", SIGTERM},
                                           EndingCase{"USR1", SIGUSR1}, EndingCase{"USR2", SIGUSR2},
                                           EndingCase{"ALRM", SIGALRM}, EndingCase{"XCPU", SIGXCPU},
                                           EndingCase{"VTALRM", SIGVTALRM},
                                           EndingCase{"PROF", SIGPROF}, EndingCase{"PIPE", SIGPIPE},
                                           EndingCase{"XFSZ", SIGXFSZ},
                                           EndingCase{"RTMIN", SIGRTMIN},
                                           EndingCase{"RTMAX", SIGRTMAX},
                                           EndingCase{"SEGV", SIGSEGV}, EndingCase{"BUS", SIGBUS},
                                           EndingCase{"FPE", SIGFPE}, EndingCase{"ILL", SIGILL},
                                           EndingCase{"ABRT", SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CrashCase {
    const char* name;
    int (*program)();
    int signal;
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

class Crash : public ::testing::TestWithParam<CrashCase> {};

// The handler runs where the fault happened, with nothing but what it
// prepared: the restoring bytes, the settings, and the signal's own ending.
TEST_P(Crash, RestoresTheTerminalAndEndsByItsSignal) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, GetParam().program);
    // Nothing is typed: once the settings are back, it would be echoed.
    std::string sent = pty.outputUntil(TAKEN);
    ASSERT_NE(sent.find(TAKEN), std::string::npos);
    const std::optional<int> status = child.status(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(describeStatus(*status), "ended by " + nameOf(GetParam().signal));
    if (!sent.ends_with(RESTORED)) sent += pty.outputUntil(RESTORED);
    EXPECT_TRUE(sent.ends_with(RESTORED));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Faults, Crash,
                         ::testing::Values(CrashCase{"WriteToAReadOnlyPage", writeToAReadOnlyPage,
                                                     SIGSEGV},
                                           CrashCase{"Abort", abortAtOnce, SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Signals that stop the process ------------------------------------------------

class StopSignal : public ::testing::TestWithParam<EndingCase> {};

TEST_P(StopSignal, GivesTheTerminalBackAndRepaintsOnContinue) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, showQuestionMarks);
    ASSERT_NE(pty.outputUntil("??").find("??"), std::string::npos);
    child.send(GetParam().signal);
    const std::optional<int> stopped = child.status(5s, WUNTRACED);
    ASSERT_TRUE(stopped) << "neither stopped nor ended";
    EXPECT_EQ(describeStatus(*stopped), "stopped by " + nameOf(GetParam().signal));
    EXPECT_TRUE(pty.outputUntil(RESTORED).ends_with(RESTORED));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before)) << "not given back while stopped";

    child.send(SIGCONT);
    EXPECT_NE(pty.outputUntil("??").find("??"), std::string::npos) << "not repainted";
    EXPECT_FALSE(sameSettings(settingsOf(pty.slave()), before)) << "raw input not taken again";
    child.send(SIGTERM);
    const std::optional<int> ended = child.status(5s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(describeStatus(*ended), "ended by TERM");
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(EndingCase{"TSTP", SIGTSTP}, EndingCase{"TTIN", SIGTTIN},
                                           EndingCase{"TTOU", SIGTTOU}),
                         [](const auto& info) { return std::string(info.param.name); });

std::size_t timesIn(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What the program writes in that time, read as a terminal that keeps up
// reads it.
std::string readFor(const PtyPair& pty, std::chrono::milliseconds time) {
    std::string received;
    const auto end = std::chrono::steady_clock::now() + time;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        pollfd readable{pty.master(), POLLIN, 0};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
        char bytes[4096];
        const ssize_t count = read(pty.master(), bytes, sizeof bytes);
        if (count <= 0) break;
        received.append(bytes, static_cast<std::size_t>(count));
    }
    return received;
}

// A burst of continues (a job-control tool gone wrong, a script) costs the
// terminal one repaint, once the burst is over, not one a signal: sent to a
// program that runs, or to one stopped by Ctrl-Z, which the first continues.
class ContinueBurst : public ::testing::TestWithParam<bool> {};

TEST_P(ContinueBurst, RepaintsOnceWhenItIsOver) {
    const bool stoppedFirst = GetParam();
    PtyPair pty;
    ChildProgram child(pty, showDesktopWithMark);
    const std::string firstFrame = pty.outputUntil("??");
    ASSERT_NE(firstFrame.find("??"), std::string::npos);
    if (stoppedFirst) {
        child.send(SIGTSTP);
        ASSERT_TRUE(child.status(5s, WUNTRACED)) << "not stopped";
        pty.outputUntil(RESTORED);
    }
    std::string afterBurst;
    for (int sent = 0; sent < 100; ++sent) {
        child.send(SIGCONT);
        afterBurst += readFor(pty, 2ms);
    }
    afterBurst += readFor(pty, 500ms);
    EXPECT_EQ(timesIn(afterBurst, "??"), 1u) << "repaints";
    EXPECT_LT(afterBurst.size(), 2 * firstFrame.size()) << "bytes after the burst";
}

INSTANTIATE_TEST_SUITE_P(Continues, ContinueBurst, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "AfterAStop" : "Running");
                         });

// Ctrl-Z again as soon as the continue has made input raw, before it has
// settled: the terminal is given back as it was all the same.
TEST(ContinueBurst, AStopRightAfterAContinueGivesTheTerminalBack) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, showQuestionMarks);
    ASSERT_NE(pty.outputUntil("??").find("??"), std::string::npos);
    child.send(SIGTSTP);
    ASSERT_TRUE(child.status(5s, WUNTRACED)) << "not stopped";
    child.send(SIGCONT);
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (sameSettings(settingsOf(pty.slave()), before) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(sameSettings(settingsOf(pty.slave()), before)) << "raw input not taken again";
    child.send(SIGTSTP);
    const std::optional<int> stopped = child.status(5s, WUNTRACED);
    ASSERT_TRUE(stopped) << "not stopped again";
    EXPECT_EQ(describeStatus(*stopped), "stopped by TSTP");
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before)) << "not given back while stopped";
}

// --- A terminal that stops reading ---------------------------------------------------

// Bytes the program wrote that the terminal has not read yet.
int bytesWaiting(const PtyPair& pty) {
    int count = 0;
    return ioctl(pty.master(), FIONREAD, &count) == 0 ? count : -1;
}

// A frozen terminal emulator: it reads nothing, so the program's writes
// stop going through. A signal that ends it must still do so, at once.
class StalledTerminal : public ::testing::TestWithParam<EndingCase> {};

// The program has drawn until its writes go no further; how many bytes wait.
int stallTerminal(PtyPair& pty) {
    int waiting = -1;
    for (int previous = -2; waiting != previous || waiting <= 0;) {
        previous = waiting;
        std::this_thread::sleep_for(100ms);
        waiting = bytesWaiting(pty);
    }
    return waiting;
}

// What the terminal reads once it reads again: the output it had not taken
// dropped, CAN to end the sequence that was cut there, and the restoring bytes
// whole after it, the last ones sent.
void expectRestoreInPlaceOfTheQueuedOutput(PtyPair& pty) {
    const std::string read = pty.outputUntil(RESTORED);
    const std::size_t cancel = read.rfind(escapes::CANCEL_SEQUENCE);
    ASSERT_NE(cancel, std::string::npos) << "no CAN after the cut output";
    const std::string_view after = std::string_view(read).substr(cancel);
    EXPECT_NE(after.find(escapes::SYNC_END), std::string::npos) << "synchronized output left on";
    EXPECT_TRUE(after.ends_with(RESTORED));
}

TEST_P(StalledTerminal, SignalEndsItInASecondWithTheSettingsBack) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, drawWithoutEnd);
    ASSERT_NE(pty.outputUntil(TAKEN).find(TAKEN), std::string::npos);
    const int waiting = stallTerminal(pty);
    ASSERT_FALSE(child.status(0ms)) << "ended before the signal";

    const auto sent = std::chrono::steady_clock::now();
    child.send(GetParam().signal);
    const std::optional<int> status = child.status(1s);
    ASSERT_TRUE(status) << "still held up by the terminal a second after SIG" << GetParam().name
                        << ", with " << waiting << " bytes unread";
    std::printf("stalled with %d bytes unread; ended %lld ms after SIG%s\n", waiting,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - sent)
                                           .count()),
                GetParam().name);
    EXPECT_EQ(describeStatus(*status), "ended by " + nameOf(GetParam().signal));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
    expectRestoreInPlaceOfTheQueuedOutput(pty);
}

// The crash signals too, though their handler may only make the calls a
// signal handler can.
INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminal,
                         ::testing::Values(EndingCase{"TERM", SIGTERM}, EndingCase{"INT", SIGINT},
                                           EndingCase{"HUP", SIGHUP}, EndingCase{"SEGV", SIGSEGV},
                                           EndingCase{"BUS", SIGBUS}, EndingCase{"FPE", SIGFPE},
                                           EndingCase{"ILL", SIGILL}, EndingCase{"ABRT", SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-Z on a frozen terminal: the program stops within the same grace, with
// the settings given back, and draws again when continued.
class StalledTerminalStop : public ::testing::TestWithParam<EndingCase> {};

TEST_P(StalledTerminalStop, StopsWithinASecondWithTheSettingsBack) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, drawWithoutEnd);
    ASSERT_NE(pty.outputUntil(TAKEN).find(TAKEN), std::string::npos);
    const int waiting = stallTerminal(pty);
    const auto sent = std::chrono::steady_clock::now();
    child.send(GetParam().signal);
    const std::optional<int> stopped = child.status(1s, WUNTRACED);
    ASSERT_TRUE(stopped) << "still held up by the terminal a second after SIG" << GetParam().name;
    std::printf("stalled with %d bytes unread; stopped %lld ms after SIG%s\n", waiting,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - sent)
                                           .count()),
                GetParam().name);
    EXPECT_EQ(describeStatus(*stopped), "stopped by " + nameOf(GetParam().signal));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before)) << "not given back while stopped";
    expectRestoreInPlaceOfTheQueuedOutput(pty);

    child.send(SIGCONT);
    EXPECT_NE(pty.outputUntil(escapes::SYNC_BEGIN).find(escapes::SYNC_BEGIN), std::string::npos)
        << "no drawing after the continue";
    child.send(SIGTERM);
    const std::optional<int> ended = child.status(2s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(describeStatus(*ended), "ended by TERM");
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminalStop,
                         ::testing::Values(EndingCase{"TSTP", SIGTSTP},
                                           EndingCase{"TTOU", SIGTTOU}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The keys that raise signals -----------------------------------------------------

struct SignalKeyCase {
    const char* name;
    ChildProgram::Session session;
    const char* key;
    int signal;
};

void PrintTo(const SignalKeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Typed, Ctrl-C and Ctrl-\ end the program by their signals, whether the
// terminal raises them (for its controlling process) or nobody would (a
// program started under setsid, with no controlling terminal).
class SignalKey : public ::testing::TestWithParam<SignalKeyCase> {};

TEST_P(SignalKey, EndsItByItsSignal) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, waitForever, ChildProgram::Mouse::On, {}, GetParam().session);
    ASSERT_NE(pty.outputUntil(TAKEN).find(TAKEN), std::string::npos);
    pty.type(GetParam().key);
    const std::optional<int> status = child.status(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(describeStatus(*status), "ended by " + nameOf(GetParam().signal));
    EXPECT_TRUE(pty.outputUntil(RESTORED).ends_with(RESTORED));
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SignalKey,
    ::testing::Values(
        SignalKeyCase{"CtrlC", ChildProgram::Session::ControllingTerminal, "\x03", SIGINT},
        SignalKeyCase{"CtrlBackslash", ChildProgram::Session::ControllingTerminal, "\x1c", SIGQUIT},
        SignalKeyCase{"CtrlCWithoutCtty", ChildProgram::Session::NoControllingTerminal, "ab\x03",
                      SIGINT},
        SignalKeyCase{"CtrlBackslashWithoutCtty", ChildProgram::Session::NoControllingTerminal,
                      "\x1c", SIGQUIT}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The rest of a paste ----------------------------------------------------------

// Esc ends the program in the middle of a paste: what follows it was meant
// for the program and must not run in the shell that reads next.
TEST(PastedText, AfterTheKeyThatEndsTheProgramIsDiscarded) {
    PtyPair pty;
    const termios before = settingsOf(pty.slave());
    ChildProgram child(pty, readUntilEsc);
    ASSERT_NE(pty.outputUntil(TAKEN).find(TAKEN), std::string::npos);
    std::string paste = "ab\x1b\x1b";
    for (int line = 0; line < 100; ++line)
        paste += "echo pasted\r";
    pty.type(paste);
    const std::optional<int> status = child.status(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(describeStatus(*status), "exit status 0");
    EXPECT_TRUE(sameSettings(settingsOf(pty.slave()), before));
    int unread = -1;
    ASSERT_EQ(ioctl(pty.slave(), FIONREAD, &unread), 0);
    EXPECT_EQ(unread, 0) << "left for the shell to read";
}

}  // namespace
}  // namespace tui
