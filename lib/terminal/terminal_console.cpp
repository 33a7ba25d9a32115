#include "terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <variant>
#include <vector>

#include "terminal/failure_report.h"
#include "vt/escapes.h"
#include "vt/wake_time.h"

namespace tui::terminal {

namespace {

using escapes::AUTOWRAP_OFF;
using escapes::SAVE_CURSOR;

// Every signal whose default action ends the process, but for the crash
// signals (see crash_restore.h): each ends the program the orderly way, with
// the terminal restored, and then the process by that same signal. SIGXFSZ
// comes only from writing a file, which a save does with it ignored.
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1,
                                SIGUSR2,   SIGALRM, SIGPIPE, SIGXCPU,   SIGXFSZ,
                                SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}
const std::vector<int> ENDING_SIGNALS = endingSignals();
// Ctrl-Z, and a program in the background that reads or sets the terminal.
const std::vector<int> STOPPING_SIGNALS = {SIGTSTP, SIGTTIN, SIGTTOU};

std::vector<int> caughtSignals() {
    std::vector<int> signals = ENDING_SIGNALS;
    signals.insert(signals.end(), STOPPING_SIGNALS.begin(), STOPPING_SIGNALS.end());
    signals.push_back(SIGCONT);
    signals.push_back(SIGWINCH);
    return signals;
}

bool isStopping(int signal) {
    return std::find(STOPPING_SIGNALS.begin(), STOPPING_SIGNALS.end(), signal) !=
           STOPPING_SIGNALS.end();
}

// How long output may still take, once a signal has asked the program to
// end, before the terminal is taken for one that does not read.
constexpr std::chrono::milliseconds ENDING_GRACE{200};

// How long after a continue the terminal is taken again and the screen
// repainted, unless another continue comes meanwhile: a burst of them (from
// a tool that stops and continues the program, or a loop) costs one repaint.
constexpr std::chrono::milliseconds CONTINUE_SETTLE{50};

// The terminal opened again, as a description of the console's own on which
// writes never block: the one the program was given is shared with the shell,
// whose flags must not change. None where it cannot be opened again.
int openNonBlockingOutput(int fd) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int own = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) return -1;
    struct stat given {};
    struct stat opened {};
    if (fstat(fd, &given) != 0 || fstat(own, &opened) != 0 || !S_ISCHR(opened.st_mode) ||
        opened.st_rdev != given.st_rdev) {
        close(own);
        return -1;
    }
    return own;
}

// The console whose terminal a fatal error must restore.
TerminalConsole* consoleToRestore = nullptr;
std::terminate_handler terminateAfterRestoring = nullptr;

[[noreturn]] void restoreThenTerminate() {
    if (consoleToRestore != nullptr) consoleToRestore->restoreTerminal();
    if (terminateAfterRestoring != nullptr) terminateAfterRestoring();
    std::abort();
}

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    return static_cast<int>(vt::timeUntil(when).count());
}

}  // namespace

OwnDescriptor::~OwnDescriptor() {
    if (fd_ >= 0) close(fd_);
}

MouseReporting mouseReportingFor(bool keysOnly, const TerminalEnvironment& environment) {
    return keysOnly || insideGnuScreen(environment) ? MouseReporting::Off : MouseReporting::On;
}

namespace {

WindowSize neededSize(const std::optional<WholeWindow>& whole) {
    if (!whole) return CLASSIC_SCREEN;
    return WindowSize{std::max(whole->minimum.width, 1), std::max(whole->minimum.height, 1)};
}

ColourMode colourModeOfTerminal(bool whole) {
    // The classic programs' sixteen colours go the same in 256-colour mode.
    if (!whole) return colourModeFromEnvironment();
    return colourModeFor(environmentOfThisProcess(), coloursFor(std::getenv("TERM")));
}

// The cells the glyph and width probes write over, at the top left.
constexpr screen::Rect PROBED_CELLS{0, 0, PROBE_COLUMNS, 1};

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, MouseReporting mouse,
                                 std::optional<WholeWindow> whole)
    : inputFd_(inputFd),
      ownOutput_(openNonBlockingOutput(outputFd)),
      writeFd_(ownOutput_.get() >= 0 ? ownOutput_.get() : outputFd),
      mouse_(mouse),
      rawMode_(inputFd, signalKeysFor(inputFd)),
      signals_(caughtSignals()),
      crash_(writeFd_, inputFd, rawMode_.saved()),
      window_(outputFd, neededSize(whole)),
      input_(escWaitFor(std::getenv("ESCDELAY"))),
      speaker_(outputFd),
      renderer_(colourModeOfTerminal(whole.has_value())),
      runCapabilities_(runCapabilitiesFor(std::getenv("TERM"))),
      whole_(whole) {
    consoleToRestore = this;
    terminateAfterRestoring = std::set_terminate(restoreThenTerminate);
    prepareCrashRestore();
    if (whole_) {
        enterWholeWindow();
        return;
    }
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
    // Destroyed while an exception unwinds the program: cut short.
    restoreTerminal(std::uncaught_exceptions() > 0 ? Ending::CutShort : Ending::ProgramsOwn);
    discardUnreadInput();
    std::set_terminate(terminateAfterRestoring);
    consoleToRestore = nullptr;
}

// Everything that gives the terminal back, in the order it goes out: the one
// place to add to when the program turns on more. A crash sends the same
// bytes (see prepareCrashRestore).
void TerminalConsole::appendRestoreSequence(std::string& bytes, Ending ending) const {
    // First, so that the terminal stops sending reports the shell would read.
    if (mouse_ == MouseReporting::On) bytes += escapes::MOUSE_REPORTING_OFF;
    // Closes an update a stop or a signal may have cut short.
    bytes += escapes::SYNC_END;
    if (glyphSet_ != GlyphSet::Unicode) bytes += escapes::LINE_DRAWING_OFF;
    const bool cursorPlaced = shown_ && shown_->cursor;
    if (!whole_ && (ending == Ending::CutShort || !cursorPlaced)) {
        bytes += escapes::RESTORE_CURSOR;
    }
    bytes += escapes::RESET_ATTRIBUTES;
    bytes += escapes::SHOW_CURSOR;
    bytes += escapes::AUTOWRAP_ON;
    // The shell's screen and its cursor, as they were.
    if (whole_) bytes += escapes::ALTERNATE_SCREEN_OFF;
}

void TerminalConsole::restoreTerminal(Ending ending) {
    speaker_.toneOff();
    restoreScratch_.clear();
    appendRestoreSequence(restoreScratch_, ending);
    if (!stalled_) {
        if (outputCut_) send(escapes::CANCEL_SEQUENCE);
        send(restoreScratch_);
    }
    // A terminal that stopped reading (before, or while it was given these
    // bytes) gets the restore in place of the output it never took, should it
    // read again: the queued bytes are dropped, and CAN ends a sequence they
    // may have cut.
    if (stalled_ && tcflush(writeFd_, TCOFLUSH) == 0) {
        send(escapes::CANCEL_SEQUENCE);
        send(restoreScratch_);
    }
    outputCut_ = false;
    // From the background, the settings come back once it is in the
    // foreground again; a hung-up terminal has none to come back.
    if (!rawMode_.restore(stalled_ ? RawModeGuard::Timing::Now
                                   : RawModeGuard::Timing::AfterOutput) &&
        errno != EINTR && errno != EIO) {
        reportFailure("putting the terminal settings back");
    }
}

// Whatever is still unread when the program ends was typed for it (the rest
// of a paste, keys typed ahead), never for the shell that reads next.
void TerminalConsole::discardUnreadInput() {
    if (tcflush(inputFd_, TCIFLUSH) != 0 && errno != EIO) reportFailure("discarding unread input");
}

void TerminalConsole::prepareCrashRestore() {
    restoreScratch_.clear();
    appendRestoreSequence(restoreScratch_, Ending::CutShort);
    if (restoreScratch_ == preparedRestore_) return;
    crash_.prepare(restoreScratch_);
    preparedRestore_ = restoreScratch_;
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

// After the time has run out the input is looked at once more, without
// waiting, so that a limit of 0 still takes in what has come.
std::optional<tui::InputEvent> TerminalConsole::nextInputWithin(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool lastLook = false;
    for (;;) {
        if (!window_.tooSmall()) {
            if (const std::optional<tui::InputEvent> input = input_.pop()) return input;
        }
        if (lastLook) return std::nullopt;
        lastLook = Clock::now() >= deadline;
        waitForEvents(deadline);
    }
}

// Even a wait of 0 looks once, without blocking, for keys and signals, so that
// Ctrl-C ends a program that only ever waits 0 ms. While the size notice shows
// the clock stands still: the time goes on only once the screen is seen again.
void TerminalConsole::waitMs(std::uint16_t milliseconds) {
    Clock::duration left = std::chrono::milliseconds(milliseconds);
    do {
        if (window_.tooSmall()) {
            waitForEvents(std::nullopt);
            continue;
        }
        const Clock::time_point start = Clock::now();
        waitForEvents(start + left);
        left -= Clock::now() - start;
    } while (left > Clock::duration::zero() || window_.tooSmall());
}

void TerminalConsole::toneOn(std::uint16_t frequency) {
    send(speaker_.toneOn(frequency));
}

void TerminalConsole::toneOff() {
    speaker_.toneOff();
}

void TerminalConsole::present(const ScreenView& view) {
    shown_ = ShownScreen{view.cells, view.cursor, view.wholeScreenDefined, view.startAttribute};
    // While the terminal is handed back it is the shell's; resume() repaints.
    if (!window_.tooSmall() && !handedBack_) render(view);
    prepareCrashRestore();
    // The update was given up for a signal that ends the program: it ends now,
    // not after the keys still queued.
    if (stalled_) handleSignals();
}

bool TerminalConsole::waitForEvents(std::optional<Clock::time_point> deadline, Wait wait) {
    pollfd watched[] = {{inputFd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    const nfds_t count = wait == Wait::ForAnswers ? 1 : 2;
    std::optional<Clock::time_point> wake = vt::earliest(deadline, input_.sequenceDeadline());
    if (count == 2) wake = vt::earliest(wake, retakeDue_);
    // Signals taken in while output waited are noted but no longer in the pipe.
    const bool signalsNoted = count == 2 && signals_.anyPending();
    const int ready = poll(watched, count, signalsNoted ? 0 : wake ? millisecondsUntil(*wake) : -1);
    if (ready < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
    // Bytes that came before a signal was dealt with were typed under the state
    // before it (a key typed under the size notice stays dropped).
    bool inputLeft = true;
    if (ready > 0 && watched[0].revents != 0) inputLeft = readInput();
    if (whole_ && !questions_.empty()) takeWidthAnswers();
    if (!inputLeft && wait == Wait::ForProgram) throw TerminalClosed();
    if (count == 2 && (signalsNoted || (ready > 0 && watched[1].revents != 0))) handleSignals();
    if (count == 2 && retakeDue_ && Clock::now() >= *retakeDue_) retakeTerminal();
    input_.expire(Clock::now());
    return inputLeft;
}

bool TerminalConsole::readInput() {
    char bytes[256];
    const ssize_t count = read(inputFd_, bytes, sizeof bytes);
    if (count > 0) receive(std::string_view(bytes, static_cast<std::size_t>(count)));
    // End of input, or EIO from a hung-up terminal: nothing will ever come.
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// The signal a key raises where the terminal raises none: 0 for Ctrl-Z's,
// which stops nothing there, since no shell would continue the program.
std::optional<int> TerminalConsole::signalOfKey(char byte) const {
    const cc_t key = static_cast<cc_t>(byte);
    const cc_t* keys = rawMode_.saved().c_cc;
    if (key == _POSIX_VDISABLE) return std::nullopt;
    if (key == keys[VINTR]) return SIGINT;
    if (key == keys[VQUIT]) return SIGQUIT;
    if (key == keys[VSUSP]) return 0;
    return std::nullopt;
}

// Where nobody else turns Ctrl-C and Ctrl-\ into their signals, the program
// raises them itself, so that they end it exactly as they do elsewhere; the
// bytes after them go with the rest of the unread input.
void TerminalConsole::receive(std::string_view bytes) {
    while (rawMode_.signalKeys() == SignalKeys::ByTheProgram) {
        const auto key = std::find_if(bytes.begin(), bytes.end(),
                                      [this](char byte) { return signalOfKey(byte).has_value(); });
        if (key == bytes.end()) break;
        const auto at = static_cast<std::size_t>(key - bytes.begin());
        const int signal = *signalOfKey(*key);
        input_.receive(bytes.substr(0, at), Clock::now());
        if (signal != 0) {
            std::raise(signal);
            return;
        }
        bytes.remove_prefix(at + 1);
    }
    input_.receive(bytes, Clock::now());
}

void TerminalConsole::handleSignals() {
    for (const int signal : signals_.take()) {
        if (isStopping(signal)) {
            stop(signal);
            continue;
        }
        switch (signal) {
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
// stopped; resume() takes it again on SIGCONT. From the background, giving it
// back raises SIGTTOU once more: this stop is the one it asks for.
void TerminalConsole::stop(int signal) {
    // A signal that ends the program came while a stalled terminal was given
    // back: the program ends instead.
    const bool ending = stalled_;
    // Continued but not yet taken again, the terminal is in raw mode.
    if (!handedBack_ || retakeDue_) {
        // As for an ending, a terminal that does not read holds up the stop
        // for no more than the grace; the screen is repainted whole on fg.
        stopping_ = true;
        restoreTerminal();
        stopping_ = false;
    }
    handedBack_ = true;
    retakeDue_.reset();
    if (ending || signals_.pending(ENDING_SIGNALS)) return;
    stalled_ = false;
    for (const int stopping : STOPPING_SIGNALS)
        signals_.discard(stopping);
    signals_.raiseWithDefaultAction(signal);
}

// The shell may have changed the settings and drawn over the screen meanwhile;
// after a stop of its own the program's cursor place is wherever the shell left
// the cursor. Keys are read raw at once; the rest (after a stop of its own,
// drawing too) waits until the continues have settled (see CONTINUE_SETTLE).
void TerminalConsole::resume() {
    if (!rawMode_.enter()) {
        // Continued in the background: the terminal refused with SIGTTOU,
        // which stops the program again until it is in the foreground.
        if (errno == EINTR) return;
        throw std::system_error(errno, std::generic_category(),
                                "setting the terminal to raw input");
    }
    if (handedBack_ && !retakeDue_) send(SAVE_CURSOR);
    retakeDue_ = Clock::now() + CONTINUE_SETTLE;
}

void TerminalConsole::retakeTerminal() {
    retakeDue_.reset();
    handedBack_ = false;
    if (whole_) send(escapes::ALTERNATE_SCREEN_ON);
    send(AUTOWRAP_OFF);
    if (mouse_ == MouseReporting::On) send(escapes::MOUSE_REPORTING_ON);
    followWindowSize();
}

// An erase to the end of the line would reach past the screen in a wider
// window.
void TerminalConsole::offerRunCapabilities() {
    RunCapabilities capabilities = runCapabilities_;
    capabilities.eraseLine =
        capabilities.eraseLine && (whole_.has_value() || window_.size().columns == SCREEN_COLUMNS);
    renderer_.setRunCapabilities(capabilities);
}

void TerminalConsole::followWindowSize() {
    window_.refresh();
    offerRunCapabilities();
    if (whole_) {
        const screen::Size now = size();
        input_.setScreenSize(now.width, now.height);
    }
    if (window_.tooSmall()) {
        showSizeNotice();
        return;
    }
    input_.setDropping(false);
    if (whole_) {
        noticeShown_ = false;
        repaintSurface();
        reportNewSize();
        return;
    }
    repaint();
}

void TerminalConsole::showSizeNotice() {
    // The classic programs ask the terminal for their screen; a program that
    // takes the whole window takes whatever size it is given.
    if (!askedToResize_ && !whole_) send(RESIZE_REQUEST);
    askedToResize_ = true;
    send(sizeNotice(window_.size(), window_.needed()));
    noticeShown_ = true;
    input_.setDropping(true);
}

void TerminalConsole::repaint() {
    renderer_.invalidate();
    // The renderer repaints only the cells the program wrote; the rest of the
    // notice goes here, and the cursor the notice hid is shown again: the
    // renderer hides it once more where the program wants it hidden.
    if (noticeShown_) {
        send(escapes::RESET_ATTRIBUTES);
        send(escapes::ERASE_SCREEN);
        send(escapes::SHOW_CURSOR);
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
    const int probeRow = probe.value_or(0) / SCREEN_COLUMNS;
    const int probeColumn = probe.value_or(0) % SCREEN_COLUMNS;
    if (probe) {
        input_.expectCursorReport();
        send(widthProbe(probeRow, probeColumn));
        renderer_.forgetCursorPlace();
    }
    send(escapes::REQUEST_DEVICE_ATTRIBUTES);
    const std::vector<CursorReport> reports = awaitAnswers(probe ? 2 : 1);
    // A terminal answers in the order it was asked; the decoder takes only
    // reports that name a cell.
    if (!reports.empty()) {
        renderer_.setCursorHome(CursorPosition{reports[0].column - 1, reports[0].row - 1});
    }
    std::optional<TerminalGlyphs> glyphs;
    if (probe && reports.size() == 2) glyphs = glyphsFromReport(probeRow, probeColumn, reports[1]);
    adoptGlyphs(glyphs ? glyphs : glyphsForLocale());
}

void TerminalConsole::adoptGlyphs(std::optional<TerminalGlyphs> glyphs) {
    if (!glyphs) return;
    renderer_.setAmbiguousWidth(glyphs->width);
    renderer_.setGlyphSet(glyphs->glyphs);
    glyphSet_ = glyphs->glyphs;
    if (glyphs->glyphs == GlyphSet::Ascii) adoptEightBitCharacters();
}

// A terminal that does not decode UTF-8 is taken to be in the locale's 8-bit
// set. Where the locale has none (UTF-8 or "C"), it gets ASCII alone, and
// what it sends is read as Latin-1, the set such terminals start in.
void TerminalConsole::adoptEightBitCharacters() {
    const EightBitCharacters characters = localeEightBitCharacters();
    renderer_.setEightBitCharacters(characters);
    const bool localeHasASet = characters != EightBitCharacters{};
    input_.setEightBitCharacters(localeHasASet ? characters : latinOneCharacters());
}

// The answers come through the one input loop, with the keys typed
// meanwhile kept in order, until every report is in or the device attributes
// answer shows that no more will come. Without that answer, a report that
// comes after the wait is still kept from being read as a key.
std::vector<CursorReport> TerminalConsole::awaitAnswers(std::size_t reportsAskedFor) {
    const Clock::time_point deadline = Clock::now() + WIDTH_PROBE_WAIT;
    std::vector<CursorReport> reports;
    for (;;) {
        while (const std::optional<TerminalEvent> answer = input_.takeAnswer()) {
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
        const ssize_t written = write(writeFd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            // On the shared description a write blocks until a signal cuts it
            // short, and would block again.
            if (!bytes.empty() && ownOutput_.get() < 0 && signals_.pending(ENDING_SIGNALS)) {
                stalled_ = true;
            }
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!awaitRoomForOutput()) {
                outputCut_ = true;
                return;
            }
        } else {
            // A hung-up terminal takes nothing any more; the program still ends
            // cleanly.
            outputGone_ = true;
        }
        if (stalled_) {
            outputCut_ = !bytes.empty();
            return;
        }
    }
}

// A terminal that does not read holds up no signal that ends the program:
// once one is pending, the output has ENDING_GRACE to go on, and then it is
// given up, the rest of this update and everything after it but what the
// terminal takes at once. A stop that is pending gives up the rest of this
// update only: the screen is repainted whole when the program continues.
// False when it is given up.
bool TerminalConsole::awaitRoomForOutput() {
    std::optional<Clock::time_point> giveUp;
    for (;;) {
        if (stalled_ || (!stopping_ && signals_.pending(STOPPING_SIGNALS))) return false;
        if (!giveUp && (stopping_ || signals_.pending(ENDING_SIGNALS))) {
            giveUp = Clock::now() + (ownOutput_.get() >= 0 ? ENDING_GRACE : Clock::duration{});
        }
        const int timeout = giveUp ? millisecondsUntil(*giveUp) : -1;
        if (timeout == 0) {
            stalled_ = true;
            return false;
        }
        pollfd watched[] = {{writeFd_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
        const int ready = poll(watched, 2, timeout);
        if (ready < 0 && errno != EINTR) {
            outputGone_ = true;
            return false;
        }
        if (ready > 0 && watched[0].revents != 0) return true;
        // The signals stay noted for the program's next wait.
        if (ready > 0 && watched[1].revents != 0) signals_.clearWake();
    }
}

// The alternate screen, cleared, with autowrap off and the cursor hidden
// until the program shows it; the first frame need send only what is not
// blank.
void TerminalConsole::enterWholeWindow() {
    const screen::Size now = size();
    input_.setScreenSize(now.width, now.height);
    input_.setModernInput(true);  // Alt and a letter, and text beyond code page 437
    toldSize_ = window_.size();
    adoptGlyphs(glyphsForLocale());
    // The alternate screen keeps the cursor where the shell had it.
    send(escapes::ALTERNATE_SCREEN_ON);
    send(escapes::CURSOR_HOME);
    send(AUTOWRAP_OFF);
    offerRunCapabilities();
    if (mouse_ == MouseReporting::On) send(escapes::MOUSE_REPORTING_ON);
    renderer_.assumeErased(now);
    prepareCrashRestore();
    if (window_.tooSmall()) showSizeNotice();
}

screen::Size TerminalConsole::size() const {
    const WindowSize window = window_.size();
    if (!window.known()) return {SCREEN_COLUMNS, SCREEN_ROWS};
    return {window.columns, window.rows};
}

void TerminalConsole::present(const screen::Surface& surface, std::optional<screen::Point> cursor) {
    if (surface_) {
        *surface_ = surface;
    } else {
        surface_.emplace(surface);
    }
    surfaceCursor_ = cursor;
    // While the terminal is handed back it is the shell's; the retake repaints.
    if (!window_.tooSmall() && !handedBack_) renderSurface();
    prepareCrashRestore();
    if (stalled_) handleSignals();
}

// The surface as it fits the window: a surface of another size (drawn
// before the program took in a resize) is cut or padded to it, so that
// nothing is drawn past the window's edges.
const screen::Surface& TerminalConsole::surfaceForWindow() {
    const screen::Size window = size();
    if (surface_->size() == window) return *surface_;
    // Resizing a copy keeps wide characters whole; copying cell by cell
    // would blank each one as its continuation is written.
    fitted_ = *surface_;
    fitted_.resize(window);
    return fitted_;
}

void TerminalConsole::renderSurface() {
    if (!surface_) return;
    update_.clear();
    renderer_.render(surfaceForWindow(), surfaceCursor_, update_);
    send(update_);
    if (!widthsAsked_) askGlyphQuestion();
}

// The terminal's content is lost or drawn under other assumptions: cleared
// to its own colours and drawn whole.
void TerminalConsole::repaintSurface() {
    renderer_.invalidate();
    send(escapes::RESET_ATTRIBUTES);
    send(escapes::ERASE_SCREEN);
    send(escapes::CURSOR_HOME);
    renderer_.assumeErased(size());
    renderSurface();
}

// After the first frame, not before it: the probe goes over the top-left
// cells, which the same write draws again at once.
void TerminalConsole::askGlyphQuestion() {
    if (outputGone_) return;
    widthsAsked_ = true;
    questions_ = {Question::Glyphs, Question::RoundEnd};
    input_.expectCursorReport();
    send(widthProbe(0, 0));
    send(escapes::REQUEST_DEVICE_ATTRIBUTES);
    renderer_.forgetCells(PROBED_CELLS);
    update_.clear();
    renderer_.render(surfaceForWindow(), surfaceCursor_, update_);
    send(update_);
}

// Answers come in the order of the questions; a device attributes answer
// ends its round, whatever of it went unanswered.
void TerminalConsole::takeWidthAnswers() {
    while (const std::optional<TerminalEvent> answer = input_.takeAnswer()) {
        if (const auto* report = std::get_if<CursorReport>(&*answer)) {
            if (questions_.empty() || questions_.front() == Question::RoundEnd) continue;
            const Question question = questions_.front();
            questions_.pop_front();
            if (question == Question::Glyphs) {
                adoptGlyphAnswer(*report);
            } else {
                adoptWideWidth(question == Question::Emoji, *report);
            }
            continue;
        }
        if (!std::holds_alternative<DeviceAttributes>(*answer)) continue;
        while (!questions_.empty() && questions_.front() != Question::RoundEnd)
            questions_.pop_front();
        if (!questions_.empty()) questions_.pop_front();
        if (questions_.empty()) input_.stopExpectingCursorReports();
    }
}

// A terminal that draws otherwise than the first frame assumed gets the
// screen anew; one that decodes UTF-8 is asked about wide characters next.
void TerminalConsole::adoptGlyphAnswer(CursorReport report) {
    const std::optional<TerminalGlyphs> glyphs = glyphsFromReport(0, 0, report);
    if (!glyphs) return;
    const bool drawnOtherwise = glyphs->glyphs != glyphSet_;
    adoptGlyphs(glyphs);
    if (glyphs->glyphs != GlyphSet::Ascii && !outputGone_) {
        questions_.insert(questions_.end(), {Question::Emoji, Question::Cjk, Question::RoundEnd});
        input_.expectCursorReport();
        input_.expectCursorReport();
        send(wideWidthsProbe(0, 0));
        send(escapes::REQUEST_DEVICE_ATTRIBUTES);
        renderer_.forgetCells(PROBED_CELLS);
    }
    if (window_.tooSmall() || handedBack_) return;
    if (drawnOtherwise) {
        repaintSurface();
    } else {
        renderSurface();
    }
}

// A wide character drawn narrow leaves its second column as it was: the
// screen is drawn anew, each such character followed by a space from now on.
void TerminalConsole::adoptWideWidth(bool emoji, CursorReport report) {
    const int width = wideWidthFromReport(0, 0, report);
    (emoji ? wideWidths_.emoji : wideWidths_.cjk) = width;
    renderer_.setWideWidths(wideWidths_);
    if (window_.tooSmall() || handedBack_) return;
    if (width == 1) {
        repaintSurface();
    } else {
        renderSurface();
    }
}

void TerminalConsole::reportNewSize() {
    const WindowSize window = window_.size();
    if (window == toldSize_) return;
    toldSize_ = window;
    const screen::Size now = size();
    input_.push(tui::ResizeEvent{now.width, now.height});
}

}  // namespace tui::terminal
