#include "terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <variant>
#include <vector>

#include "terminal/escapes.h"

namespace tui::terminal {

namespace {

using escapes::AUTOWRAP_OFF;
using escapes::SAVE_CURSOR;

// The first four end the program; the others are dealt with in place.
const std::vector<int> CAUGHT_SIGNALS = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                         SIGTSTP, SIGCONT, SIGWINCH};

// The console whose terminal a fatal error must restore.
TerminalConsole* consoleToRestore = nullptr;
std::terminate_handler terminateAfterRestoring = nullptr;

[[noreturn]] void restoreThenTerminate() {
    if (consoleToRestore != nullptr) consoleToRestore->restoreTerminal();
    if (terminateAfterRestoring != nullptr) terminateAfterRestoring();
    std::abort();
}

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

std::optional<std::chrono::steady_clock::time_point> earliest(
    std::optional<std::chrono::steady_clock::time_point> a,
    std::optional<std::chrono::steady_clock::time_point> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, MouseReporting mouse)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      mouse_(mouse),
      rawMode_(inputFd),
      signals_(CAUGHT_SIGNALS),
      window_(outputFd),
      input_(escWaitFor(std::getenv("ESCDELAY"))),
      speaker_(outputFd),
      renderer_(colourModeFromEnvironment()),
      runCapabilities_(runCapabilitiesFor(std::getenv("TERM"))) {
    consoleToRestore = this;
    terminateAfterRestoring = std::set_terminate(restoreThenTerminate);
    // Before anything that could move it: the place the cursor is kept at
    // until the program moves it. The answer is read with the others before
    // the first update.
    input_.expectCursorReport();
    send(escapes::REQUEST_POSITION);
    send(SAVE_CURSOR);
    send(AUTOWRAP_OFF);
    offerRunCapabilities();
    if (mouse_ == MouseReporting::On) send(escapes::MOUSE_REPORTING_ON);
    if (window_.tooSmall()) showSizeNotice();
}

TerminalConsole::~TerminalConsole() {
    restoreTerminal();
    std::set_terminate(terminateAfterRestoring);
    consoleToRestore = nullptr;
}

void TerminalConsole::restoreTerminal() {
    speaker_.toneOff();
    // First, so that the terminal stops sending reports the shell would read.
    if (mouse_ == MouseReporting::On) send(escapes::MOUSE_REPORTING_OFF);
    // Closes an update a stop may have cut short.
    send(escapes::SYNC_END);
    if (glyphSet_ != GlyphSet::Unicode) send(escapes::ASCII_CHARACTERS);
    // A program that placed the cursor leaves it there (after a final
    // clearScreen, the top left corner, where the shell's prompt then goes).
    if (!shown_ || !shown_->cursor) send(escapes::RESTORE_CURSOR);
    send(escapes::RESET_ATTRIBUTES);
    send(escapes::SHOW_CURSOR);
    send(escapes::AUTOWRAP_ON);
    rawMode_.restore();
}

tui::InputEvent TerminalConsole::nextInput() {
    for (;;) {
        // Keys typed before the window became too small are held, not lost.
        if (!window_.tooSmall()) {
            if (const std::optional<tui::InputEvent> input = input_.pop()) return *input;
        }
        waitForEvents(std::nullopt);
    }
}

// Even a wait of 0 looks once, without blocking, for keys and signals, so that
// Ctrl-C ends a program that only ever waits 0 ms.
void TerminalConsole::waitMs(std::uint16_t milliseconds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        waitForEvents(deadline);
    } while (Clock::now() < deadline);
}

void TerminalConsole::toneOn(std::uint16_t frequency) {
    send(speaker_.toneOn(frequency));
}

void TerminalConsole::toneOff() {
    speaker_.toneOff();
}

void TerminalConsole::present(const ScreenView& view) {
    shown_ = ShownScreen{view.cells, view.cursor, view.wholeScreenDefined, view.startAttribute};
    if (!window_.tooSmall()) render(view);
}

bool TerminalConsole::waitForEvents(std::optional<Clock::time_point> deadline, Wait wait) {
    pollfd watched[] = {{inputFd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    const nfds_t count = wait == Wait::ForAnswers ? 1 : 2;
    const std::optional<Clock::time_point> wake = earliest(deadline, input_.sequenceDeadline());
    const int ready = poll(watched, count, wake ? millisecondsUntil(*wake) : -1);
    if (ready < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
    // Bytes that came before a signal was dealt with were typed under the state
    // before it (a key typed under the size notice stays dropped).
    bool inputLeft = true;
    if (ready > 0 && watched[0].revents != 0) inputLeft = readInput();
    if (!inputLeft && wait == Wait::ForProgram) throw TerminalClosed();
    if (ready > 0 && count == 2 && watched[1].revents != 0) handleSignals();
    input_.expire(Clock::now());
    return inputLeft;
}

bool TerminalConsole::readInput() {
    char bytes[256];
    const ssize_t count = read(inputFd_, bytes, sizeof bytes);
    if (count > 0) {
        input_.receive(std::string_view(bytes, static_cast<std::size_t>(count)), Clock::now());
    }
    // End of input, or EIO from a hung-up terminal: nothing will ever come.
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

void TerminalConsole::handleSignals() {
    for (const int signal : signals_.take()) {
        switch (signal) {
            case SIGTSTP:
                stop();
                break;
            case SIGCONT:
                resume();
                break;
            case SIGWINCH:
                followWindowSize();
                break;
            default:
                throw ProgramInterrupted(signal);
        }
    }
}

// The terminal goes back to the shell in its usual state while the program is
// stopped; resume() takes it again on SIGCONT.
void TerminalConsole::stop() {
    restoreTerminal();
    handedBack_ = true;
    signals_.raiseWithDefaultAction(SIGTSTP);
}

// The shell may have changed the settings and drawn over the screen meanwhile;
// after a stop of its own the program's cursor place is wherever the shell left
// the cursor.
void TerminalConsole::resume() {
    rawMode_.enter();
    if (handedBack_) send(SAVE_CURSOR);
    handedBack_ = false;
    send(AUTOWRAP_OFF);
    if (mouse_ == MouseReporting::On) send(escapes::MOUSE_REPORTING_ON);
    followWindowSize();
}

// An erase to the end of the line would reach past the screen in a wider
// window.
void TerminalConsole::offerRunCapabilities() {
    RunCapabilities capabilities = runCapabilities_;
    capabilities.eraseLine = capabilities.eraseLine && window_.size().columns == SCREEN_COLUMNS;
    renderer_.setRunCapabilities(capabilities);
}

void TerminalConsole::followWindowSize() {
    window_.refresh();
    offerRunCapabilities();
    if (window_.tooSmall()) {
        showSizeNotice();
        return;
    }
    input_.setDropping(false);
    repaint();
}

void TerminalConsole::showSizeNotice() {
    if (!askedToResize_) send(RESIZE_REQUEST);
    askedToResize_ = true;
    send(sizeNotice(window_.size()));
    noticeShown_ = true;
    input_.setDropping(true);
}

void TerminalConsole::repaint() {
    renderer_.invalidate();
    // The renderer repaints only the cells the program wrote; the rest of the
    // notice goes here.
    if (noticeShown_) {
        send(escapes::RESET_ATTRIBUTES);
        send(escapes::ERASE_SCREEN);
    }
    noticeShown_ = false;
    if (shown_) {
        render(ScreenView{shown_->cells, shown_->cursor, shown_->wholeScreenDefined,
                          shown_->startAttribute});
    }
}

void TerminalConsole::render(const ScreenView& view) {
    if (!questionsAsked_) askQuestions(view);
    update_.clear();
    renderer_.render(view, update_);
    send(update_);
}

// Once, before the first update that draws anything: the glyph probe where
// that update draws a run long enough to cover it, then the device
// attributes request that closes the questions. Outside the update's
// synchronized-output bracket: the terminal must have drawn the probe before
// it can say where the cursor went.
void TerminalConsole::askQuestions(const ScreenView& view) {
    if (outputGone_ || !renderer_.firstCellRunToDraw(view, 1, SCREEN_COLUMNS - 1)) return;
    questionsAsked_ = true;
    const std::optional<int> probe =
        renderer_.firstCellRunToDraw(view, PROBE_COLUMNS, LAST_PROBE_COLUMN);
    if (probe) {
        input_.expectCursorReport();
        send(widthProbe(*probe / SCREEN_COLUMNS, *probe % SCREEN_COLUMNS));
        renderer_.forgetCursorPlace();
    }
    send(escapes::REQUEST_DEVICE_ATTRIBUTES);
    const std::vector<CursorReport> reports = awaitAnswers(probe ? 2 : 1);
    // A terminal answers in the order it was asked.
    if (!reports.empty() && reports[0].row > 0 && reports[0].column > 0) {
        renderer_.setCursorHome(CursorPosition{reports[0].column - 1, reports[0].row - 1});
    }
    if (probe && reports.size() == 2) {
        adoptGlyphs(glyphsFromReport(*probe / SCREEN_COLUMNS, *probe % SCREEN_COLUMNS, reports[1]));
    }
}

void TerminalConsole::adoptGlyphs(std::optional<TerminalGlyphs> glyphs) {
    if (!glyphs) return;
    renderer_.setAmbiguousWidth(glyphs->width);
    renderer_.setGlyphSet(glyphs->glyphs);
    glyphSet_ = glyphs->glyphs;
    input_.setEightBitCharacters(glyphs->glyphs == GlyphSet::Ascii);
}

// The answers come through the one input loop, with the keys typed
// meanwhile kept in order, until every report is in or the device attributes
// answer shows that no more will come. Without that answer, a report that
// comes after the wait is still kept from being read as a key.
std::vector<CursorReport> TerminalConsole::awaitAnswers(std::size_t reportsAskedFor) {
    const Clock::time_point deadline = Clock::now() + WIDTH_PROBE_WAIT;
    std::vector<CursorReport> reports;
    for (;;) {
        while (const std::optional<InputEvent> answer = input_.takeAnswer()) {
            if (const auto* report = std::get_if<CursorReport>(&*answer)) {
                reports.push_back(*report);
            } else {
                input_.stopExpectingCursorReports();
                return reports;
            }
        }
        if (reports.size() >= reportsAskedFor || Clock::now() >= deadline ||
            !waitForEvents(deadline, Wait::ForAnswers)) {
            return reports;
        }
    }
}

// One write per update where the terminal takes it all at once, so that an
// update is never interleaved with anything else.
void TerminalConsole::send(std::string_view bytes) {
    while (!bytes.empty() && !outputGone_) {
        const ssize_t written = write(outputFd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd writable{outputFd_, POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (written == 0 || errno != EINTR) {
            // A hung-up terminal takes nothing any more; the program still ends
            // cleanly.
            outputGone_ = true;
        }
    }
}

}  // namespace tui::terminal
