// The console backend of the real programs: the 80 x 25 screen shown in the
// top-left corner of a terminal window, keys read from the keyboard, delays
// that really pass, tones on the speaker or the terminal's bell. Given a
// WholeWindow (below), it is instead the Display of a program of the modern
// layer, on the whole window; what follows holds for both but where that
// says otherwise.
//
// While it lives the terminal is in raw mode with autowrap off; however the
// program ends (its own end, Ctrl-C, any signal whose default action ends a
// process, a crash, the terminal closing, a fatal error) the terminal gets its
// attributes, cursor, autowrap and settings back, and input still unread is
// discarded, so the rest of a paste never reaches the shell. Signals are
// noticed while the program waits for input or in delayMs, and the ones that end
// the program leave those calls as exceptions, so that every destructor runs
// before the program goes; crashes restore from their handler (see
// crash_restore.h). Output never waits for a terminal that has stopped
// reading once such a signal is pending: it is written on a description of
// the console's own that never blocks, and given up after a short grace, so
// that the program restores what the terminal takes and ends at once.
//
// A window smaller than 80 x 25 shows a notice instead of the screen (and the
// first time, the terminal is asked to make itself 80 x 25). Keys typed while
// the notice shows are dropped rather than held: the user cannot see what they
// would act on. Delays stand still meanwhile, so a running program waits
// where it stood, and its screen is repainted whole once the window is large
// enough again. Ctrl-Z (and SIGTTIN or SIGTTOU, for a program in the background)
// hands the terminal back to the shell as it was; fg takes it again and
// repaints the screen whole.
//
// The terminal is asked, before anything else is sent, where its cursor is:
// until the program places the cursor, it is kept there, visible, and every
// way out but the program's own end gives it back there, shown, wherever the
// program last put it. Before the first update that draws anything, the
// terminal is asked once whether it decodes UTF-8 and how wide it draws
// glyphs of ambiguous width (see width_probe.h), at cells that update
// overwrites, and then for its device attributes, which every terminal
// answers: once that answer is in, the first frame goes out. Keys typed meanwhile keep their order.
// A terminal that does not decode UTF-8 is taken to be in the locale's 8-bit
// set, for what is drawn and what is typed (see stand_ins.h).
// Without an answer within WIDTH_PROBE_WAIT the renderer keeps UTF-8 (unless
// the locale is in an 8-bit set: see glyphsForLocale), assumes ambiguous glyphs may
// be wide, and hides the cursor while it draws.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <tui/console.h>
#include <tui/screen/display.h>
#include <tui/screen/surface.h>

#include "crash_restore.h"
#include "raw_mode.h"
#include "signal_pipe.h"
#include "speaker.h"
#include "terminfo.h"
#include "vt/colours.h"
#include "vt/input_queue.h"
#include "vt/screen_renderer.h"
#include "width_probe.h"
#include "window_size.h"

namespace tui::terminal {

// The terminal has gone: end of input, or a hung-up terminal.
class TerminalClosed : public std::runtime_error {
  public:
    TerminalClosed() : std::runtime_error("the terminal was closed") {}
};

// A signal asked the program to end: any whose default action ends a process
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, ...).
class ProgramInterrupted : public std::runtime_error {
  public:
    explicit ProgramInterrupted(int signal)
        : std::runtime_error("ended by a signal"), signal_(signal) {}
    int signal() const { return signal_; }

  private:
    int signal_;
};

// A descriptor the console opened itself, closed with it.
class OwnDescriptor {
  public:
    explicit OwnDescriptor(int fd) : fd_(fd) {}
    ~OwnDescriptor();
    OwnDescriptor(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(const OwnDescriptor&) = delete;
    // -1 when there is none.
    int get() const { return fd_; }

  private:
    int fd_;
};

// Whether the terminal reports the mouse to the program while it runs.
enum class MouseReporting { Off, On };

// On unless the user asked for keys only (--no-mouse) or the program runs
// inside GNU screen, which holds a lone Esc back until the next key while mouse
// reporting is on: there Esc must act at once, as everywhere else.
MouseReporting mouseReportingFor(bool keysOnly, const TerminalEnvironment& environment);

// The whole window, for a program of the modern layer: the console is then
// its Display. It draws on the window's own size in the terminal's alternate
// screen, so that the shell's screen comes back however the program ends;
// SIGWINCH reaches the program as a ResizeEvent once the window has its new
// size, and below `minimum` the size notice shows instead (keys typed
// meanwhile dropped, as for the classic screen; time goes on). The first frame goes out at once,
// drawn on the locale's word (UTF-8, or its 8-bit set) with a placement after every character whose
// width the terminal has not shown; the questions of width_probe.h follow it
// and are answered while the program runs: an emoji's and a CJK letter's
// width only once the terminal has shown that it decodes UTF-8. A terminal
// found to draw other than assumed gets the screen repainted whole.
struct WholeWindow {
    screen::Size minimum{1, 1};
};

// One at a time in a process: signals have only one place to go.
class TerminalConsole final : public ConsoleBackend, public screen::Display {
  public:
    // Both descriptors must be terminals (usually the same one). With mouse
    // reporting on, the terminal reports clicks and the wheel while the
    // program runs, and is told to stop whenever the terminal is restored.
    // Without a whole window, the classic 80 x 25 screen in the top-left
    // corner of the terminal's own screen.
    explicit TerminalConsole(int inputFd = 0, int outputFd = 1,
                             MouseReporting mouse = MouseReporting::Off,
                             std::optional<WholeWindow> whole = std::nullopt);
    // Restores the terminal.
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Blocks until a key is typed or the mouse clicked or turned its wheel;
    // throws TerminalClosed or ProgramInterrupted.
    tui::InputEvent nextInput() override;
    // The same, giving up once the time has passed; the keys that come
    // meanwhile are taken in and kept, as ever.
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds limit) override;
    // Passes that much time while still taking in keys and signals; 0 returns
    // at once. Time under the size notice does not count.
    void waitMs(std::uint16_t milliseconds) override;
    void toneOn(std::uint16_t frequency) override;
    void toneOff() override;
    // Sends what changed since the last update, in one write.
    void present(const ScreenView& view) override;

    // The Display of a whole window: its size (80 x 25 where the terminal
    // tells none), the surface shown in its top-left corner (cut to the
    // window), the steady clock.
    screen::Size size() const override;
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override;
    Clock::time_point now() const override { return Clock::now(); }

    // How the program leaves the terminal: at its own end, the cursor stays
    // where the program placed it (after a final clearScreen, the top left
    // corner, where the shell's prompt then goes); cut short by a signal, a
    // stop, the end of input or a failure, it goes back where the terminal
    // had it, since what the program last did with it meant nothing to the
    // shell.
    enum class Ending { ProgramsOwn, CutShort };

    // Puts the terminal back as it was found (also for a stop); safe to repeat.
    void restoreTerminal(Ending ending = Ending::CutShort);
    // What restoreTerminal() sends, appended to bytes.
    void appendRestoreSequence(std::string& bytes, Ending ending) const;

  private:
    using Clock = InputQueue::Clock;

    // The last screen the program presented, kept to repaint it whole.
    struct ShownScreen {
        ScreenArray cells;
        std::optional<CursorPosition> cursor;
        bool wholeScreenDefined;
        std::uint8_t startAttribute;
    };

    // A key wait or a delay acts on signals and the end of input at once;
    // the wait for the terminal's answers, made from inside present(), leaves
    // both to the program's next wait.
    enum class Wait { ForProgram, ForAnswers };
    // Takes in what comes until the deadline (none: until something comes);
    // false once the input has ended.
    bool waitForEvents(std::optional<Clock::time_point> deadline, Wait wait = Wait::ForProgram);
    bool readInput();
    void receive(std::string_view bytes);
    std::optional<int> signalOfKey(char byte) const;
    void handleSignals();
    void stop(int signal);
    void resume();
    void retakeTerminal();
    void followWindowSize();
    void offerRunCapabilities();
    void showSizeNotice();
    void repaint();
    void render(const ScreenView& view);
    void askQuestions(const ScreenView& view);
    void enterWholeWindow();
    void renderSurface();
    void repaintSurface();
    const screen::Surface& surfaceForWindow();
    void askGlyphQuestion();
    void takeWidthAnswers();
    void adoptGlyphAnswer(CursorReport report);
    void adoptWideWidth(bool emoji, CursorReport report);
    void reportNewSize();
    void adoptGlyphs(std::optional<TerminalGlyphs> glyphs);
    void adoptEightBitCharacters();
    std::vector<CursorReport> awaitAnswers(std::size_t reportsAskedFor);
    void send(std::string_view bytes);
    bool awaitRoomForOutput();
    void prepareCrashRestore();
    void discardUnreadInput();

    // The questions asked of a whole window's terminal, in the order it
    // answers them; a device attributes request closes each round.
    enum class Question { Glyphs, Emoji, Cjk, RoundEnd };

    int inputFd_;
    OwnDescriptor ownOutput_;
    // Where the output goes: the console's own description of the terminal,
    // or the one it was given where the terminal cannot be opened again.
    int writeFd_;
    MouseReporting mouse_;
    RawModeGuard rawMode_;
    SignalPipe signals_;
    CrashRestore crash_;
    SizeWatcher window_;
    InputQueue input_;
    Speaker speaker_;
    ScreenRenderer renderer_;
    RunCapabilities runCapabilities_;
    std::optional<ShownScreen> shown_;
    std::string update_;
    std::string restoreScratch_;
    std::string preparedRestore_;
    bool askedToResize_ = false;
    bool questionsAsked_ = false;
    GlyphSet glyphSet_ = GlyphSet::Unicode;
    bool noticeShown_ = false;
    bool outputGone_ = false;
    // The terminal stopped reading while a signal asked the program to end:
    // nothing more waits for it.
    bool stalled_ = false;
    // Output was given up in the middle: the terminal may be inside a
    // sequence it never saw the end of.
    bool outputCut_ = false;
    // Stopped by Ctrl-Z with the terminal handed back to the shell.
    bool handedBack_ = false;
    // When the screen is repainted after the last continue.
    std::optional<Clock::time_point> retakeDue_;
    // Handing the terminal back for a stop: output waits no longer than for
    // an ending.
    bool stopping_ = false;

    // The whole window's state: the surface last presented and its cursor,
    // the same cut to the window, the questions not yet answered and the
    // size last told to the program.
    std::optional<WholeWindow> whole_;
    std::optional<screen::Surface> surface_;
    std::optional<screen::Point> surfaceCursor_;
    screen::Surface fitted_;
    std::deque<Question> questions_;
    bool widthsAsked_ = false;
    WideWidths wideWidths_;
    WindowSize toldSize_;
};

}  // namespace tui::terminal
