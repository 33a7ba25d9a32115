/*
 * Runs an Application on a HeadlessConsole, whose scripted input and virtual clock make the moment
 * of a tick, a key or a repaint exact. A test queues its input and registers timers and handlers,
 * then calls run(), which returns once some action calls quit(). Program joins display and
 * application and logs what reaches the program's own handler, so a key missing from that log was
 * taken elsewhere. NoteBox, SelfClosing and Flash are small windows for open(), each with just the
 * hooks its tests need. Checks read the surface last presented, after run() or from a timer while
 * the loop turns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/screen/canvas.h>
#include <tui/ui/application.h>
#include <tui/ui/button.h>
#include <tui/ui/dialog.h>
#include <tui/ui/message_box.h>
#include <tui/ui/text_field.h>

#include "surface_checks.h"

namespace tui::ui {
namespace {

using namespace std::chrono_literals;
using testing::showsText;
using testing::surfaceRowText;

// An input holding something other than a key, such as a mouse event, gives a null pointer and so
// false; handlers can ask about an input without sorting it first.
bool isKey(const InputEvent& input, KeyCode key) {
    const KeyCode* code = std::get_if<KeyCode>(&input);
    return code != nullptr && *code == key;
}

// Whether the input is the key that types a letter.
bool isLetter(const InputEvent& input, char letter) {
    return isKey(input, keyForCharacter(static_cast<std::uint8_t>(letter)));
}

// A box of one line centred on the screen, on a layer of its own: any key
// or click closes it.
class NoteBox {
  public:
    // Takes no layer yet: a temporary handed to open() has nothing on the screen that a move would
    // have to carry along. The layer comes with show().
    NoteBox(Screen& screen, std::string text) : screen_(&screen), text_(std::move(text)) {}

    void show() {
        layer_ = screen_->addLayer(area(screen_->size()));
        draw();
    }
    // Does nothing without a layer, so a call before show() or a second call is harmless.
    // Resetting the id keeps the removed layer from being named again.
    void hide() {
        if (layer_) screen_->removeLayer(*layer_);
        layer_.reset();
    }
    // Needs the layer that show() made. The box asks for the same width and three rows whatever
    // the screen's size, so a resize changes where it is centred.
    void layOut(screen::Size size) {
        screen_->moveLayer(*layer_, area(size));
        draw();
    }
    // Only sets the flag that finished() reports; the layer stays until hide() is called.
    bool handle(const InputEvent&) {
        closed_ = true;
        return true;
    }
    bool finished() const { return closed_; }
    screen::Rect rect() const { return screen_->areaOf(*layer_); }

  private:
    // Four columns more than the text: a frame and a blank on either side, which is why draw()
    // starts the text at column 2. The three rows are the line and the frame above and below it.
    // "Centred" has 7 characters, so its box is 11 by 3, and on a 50 by 12 screen it starts at
    // column 19, row 4. The width counts bytes, so the text has to be ASCII.
    screen::Rect area(screen::Size size) const {
        const int width = static_cast<int>(text_.size()) + 4;
        return screen::centredIn({0, 0, size.width, size.height}, {width, 3});
    }
    void draw() {
        screen::Canvas canvas(screen_->surfaceOf(*layer_));
        canvas.frame(canvas.bounds(), {}, screen::FrameStyle::Single);
        canvas.text({2, 1}, text_, {});
    }

    Screen* screen_;
    std::string text_;
    // Empty before show() and after hide(); layOut(), rect() and draw() use it unchecked and may
    // be called only in between.
    std::optional<Screen::LayerId> layer_;
    bool closed_ = false;
};

// An application on a scripted display whose program logs what it is handed
// and ends on Esc.
struct Program {
    // The handlers registered here capture this, so a Program has to stay where it was built and
    // must not be copied or moved.
    explicit Program(screen::Size size = {80, 25}, ApplicationOptions options = {})
        : display(size), app(display, options) {
        app.onInput([this](const InputEvent& input) {
            if (const KeyCode* key = std::get_if<KeyCode>(&input)) {
                // Quitting does not leave the handler: the Esc is still logged below, which is why
                // the expected logs end in "Esc".
                if (*key == keys::ESC) app.quit(0);
                handed.push_back(keyName(*key).value_or("?"));
            } else if (const MouseEvent* mouse = mouseEventOf(input)) {
                handed.push_back("mouse " + std::to_string(mouse->column) + "," +
                                 std::to_string(mouse->row));
            }
            return true;
        });
        app.onLayOut([this](screen::Size size) { laidOut.push_back(size); });
    }
    std::int64_t sinceStart() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(app.now() - start).count();
    }

    // Declared before the application, which is built on it: members are initialised in this order
    // and destroyed in reverse, so the display outlives its user.
    HeadlessConsole display;
    Application app;
    Application::TimePoint start = display.now();
    std::vector<std::string> handed;
    std::vector<screen::Size> laidOut;
};

// The headless console's script must not run out while the program waits:
// input that comes long after the program has quit.
void keepWaiting(HeadlessConsole& display) {
    // A minute of virtual time is well past the latest quit among the tests that call this, at 5
    // s, so the Esc behind it is never reached there.
    display.pause(60000);
    display.pressKeys("Esc");
}

// The tick due at 4000 ms is cut off by the quit at 3500 ms. The elapsed time shows that the loop
// stops there instead of sleeping on to the next input, a minute away.
TEST(Application, TimersRunOnTheDisplaysClock) {
    Program program;
    keepWaiting(program.display);
    std::vector<std::int64_t> ticks;
    program.app.every(1s, [&] { ticks.push_back(program.sinceStart()); });
    program.app.after(3500ms, [&] { program.app.quit(7); });
    EXPECT_EQ(program.app.run(), 7);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
    EXPECT_EQ(program.display.elapsedMs(), 3500u);
}

TEST(Application, ACancelledTimerStopsAndAnActionMayCancelItsOwn) {
    Program program;
    keepWaiting(program.display);
    int ticks = 0;
    bool lateRan = false;
    // Declared ahead of the timer because the action captures it by reference. The action first
    // runs inside run(), when the id has long been assigned.
    Application::TimerId clock = 0;
    clock = program.app.every(1s, [&] {
        if (++ticks == 2) program.app.cancel(clock);
    });
    const Application::TimerId late = program.app.after(1500ms, [&] { lateRan = true; });
    // Comes 300 ms before the late timer is due. The quit at 5 s then leaves room for ticks at 3 s
    // and 4 s, which would show up in the count had the clock not been cancelled.
    program.app.after(1200ms, [&] { program.app.cancel(late); });
    program.app.after(5s, [&] { program.app.quit(); });
    EXPECT_EQ(program.app.run(), 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(lateRan);
    EXPECT_FALSE(program.app.pending(clock));
}

// The busy action starts at 50 ms and ends at 1050 ms, so the ten ticks due from 100 to 1000 ms
// are all overdue at once and run as one. The next keeps to the original beat, at 1100 ms, before
// the quit at 1120 ms.
TEST(Application, TicksMissedWhileBusyRunOnce) {
    Program program;
    keepWaiting(program.display);
    int ticks = 0;
    program.app.every(100ms, [&] { ++ticks; });
    program.app.after(50ms, [&] {
        // A busy command: the clock moves on 1 s while nothing turns.
        program.display.nextInputWithin(1000ms);
    });
    program.app.after(1120ms, [&] { program.app.quit(); });
    program.app.run();
    EXPECT_EQ(ticks, 2) << "one for the ticks missed, one at 1100 ms";
}

TEST(Application, AClockKeepsTickingWhileABoxIsOpen) {
    Program program;
    NoteBox* box = nullptr;
    int seconds = 0;
    const auto drawClock = [&] {
        screen::Canvas(program.app.screen().base())
            .text({0, 0}, "tick " + std::to_string(seconds), {});
    };
    program.app.onLayOut([&](screen::Size) { drawClock(); });
    program.app.every(1s, [&] {
        ++seconds;
        drawClock();
    });
    program.app.onInput([&](const InputEvent& input) {
        if (isLetter(input, 'b')) box = &program.app.open(NoteBox(program.app.screen(), "Hello"));
        if (isKey(input, keys::ESC)) program.app.quit();
        return true;
    });
    std::vector<std::string> seen;
    // The box opens at 0 s, Enter closes it at 3.2 s and Esc quits at 4.2 s. The sampling timer
    // fires at 3.1 s, after the third tick and with the box still open; its next turn, at 6.2 s,
    // is never reached. The fourth tick comes after the box has gone.
    program.display.pressKeys("b");
    program.display.pause(3200);
    program.display.pressKey(keys::ENTER);  // closes the box
    program.display.pause(1000);
    program.display.pressKey(keys::ESC);
    program.app.every(3100ms, [&] {
        seen.push_back(surfaceRowText(program.display.presented(), 0, 0, 5));
        seen.push_back(showsText(program.display.presented(), "Hello") ? "box" : "no box");
    });
    program.app.run();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "tick 3") << "the clock under the open box, as last shown";
    EXPECT_EQ(seen[1], "box");
    EXPECT_EQ(surfaceRowText(program.display.presented(), 0, 0, 5), "tick 4");
    EXPECT_FALSE(showsText(program.display.presented(), "Hello"));
    EXPECT_EQ(program.app.windowCount(), 0u);
    // Shows that the box did open. The window has been closed by now, so the pointer may be
    // compared but not followed.
    EXPECT_NE(box, nullptr);
}

// The library's own box: its button's press is a timed state of the loop,
// and the clock under it goes on meanwhile.
TEST(Application, TheClockTicksUnderAMessageBoxAndItsPress) {
    Program program;
    int seconds = 0;
    program.app.every(1s, [&] {
        ++seconds;
        screen::Canvas(program.app.screen().base())
            .text({0, 0}, "tick " + std::to_string(seconds), {});
    });
    program.app.onInput([&](const InputEvent& input) {
        if (isLetter(input, 'b'))
            program.app.open(std::make_unique<MessageBox>(program.app.screen(),
                                                          MessageBoxOptions{.message = "Saved"}));
        if (isKey(input, keys::ESC)) program.app.quit();
        return true;
    });
    std::vector<std::pair<std::string, bool>> seen;
    // Samples between the clock's ticks: at 0.75 s, 1.25 s, 1.75 s, ...
    program.app.after(250ms, [&] {
        program.app.every(500ms, [&] {
            seen.emplace_back(surfaceRowText(program.display.presented(), 0, 0, 5),
                              showsText(program.display.presented(), "Saved"));
        });
    });
    program.display.pressKeys("b");
    program.display.pause(2200);
    program.display.pressKeys("x");  // presses OK: the box goes 750 ms later
    program.display.pause(2000);
    program.display.pressKeys("Esc");
    program.app.run();
    // Samples run from 0.75 s to 3.75 s in steps of half a second; the Esc at 4.2 s ends the loop
    // just before the one at 4.25 s. The press begins at 2.2 s and ends at 2.95 s, between samples
    // 4 and 5.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[1], (std::pair<std::string, bool>{"tick 1", true})) << "at 1.25 s";
    EXPECT_EQ(seen[4], (std::pair<std::string, bool>{"tick 2", true})) << "pressed, at 2.75 s";
    EXPECT_EQ(seen[5], (std::pair<std::string, bool>{"tick 3", false})) << "gone, at 3.25 s";
    EXPECT_EQ(program.app.windowCount(), 0u);
}

// A window that closes itself from its own handle() and goes on using its
// members: the application destroys it only after the call returns.
class SelfClosing {
  public:
    SelfClosing(Application& app, std::vector<std::string>& log) : app_(&app), log_(&log) {}
    bool handle(const InputEvent&) {
        app_->close(this);
        log_->push_back(name_ + " closed itself");
        return true;
    }

  private:
    Application* app_;
    std::vector<std::string>* log_;
    // Text on the heap is freed with its window, so reading it after too early a destruction is an
    // error a memory checker can catch; a short string inside the object might still read back
    // intact.
    std::string name_ = "a window with a name too long for the small-string buffer";
};

TEST(Application, ACommandMayCloseAndDestroyItsOwnWindow) {
    Program program;
    std::vector<std::string> log;
    program.app.onInput([&](const InputEvent& input) {
        if (isLetter(input, 'w')) program.app.open(SelfClosing(program.app, log));
        if (isKey(input, keys::ESC)) program.app.quit();
        return true;
    });
    // Each w has to reach the program and each x the window. Were the first window still open at
    // the second w, that key would go to it and be logged as its closing.
    program.display.pressKeys("w x w x Esc");
    program.app.run();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(program.app.windowCount(), 0u);
}

TEST(Application, KeysGoToTheTopWindowElseTheBarWhileItHasThemElseTheProgram) {
    Program program;
    std::vector<std::string> ran;
    program.app.setMenuBar(
        MenuBar({.entries = {{"&File",
                              {{"&New", [&] { ran.push_back("new"); }, keys::INSERT},
                               {"&Open box",
                                [&] { program.app.open(NoteBox(program.app.screen(), "Box")); }}}}},
                 .framed = false}));
    // The bar must take both Esc after Down, since the program's handler quits on the first Esc it
    // is handed.
    program.display.pressKeys("a F10 Down Esc Esc b Ins Alt+F o Ins c Ins Esc");
    program.app.run();
    // a: the program's; F10 Down Esc Esc: the bar's; b; Ins: the shortcut;
    // Alt+F o opens the box, which takes Ins; c and the Ins after it.
    EXPECT_EQ(program.handed, (std::vector<std::string>{"a", "b", "c", "Esc"}));
    // Ins is sent three times but runs New twice: the middle one goes to the open box and closes
    // it.
    EXPECT_EQ(ran, (std::vector<std::string>{"new", "new"}));
}

TEST(Application, TheMouseGoesByPlace) {
    Program program;
    std::vector<std::string> ran;
    program.app.setMenuBar(MenuBar(
        {.entries = {{"&File", {{"&New", [&] { ran.push_back("new"); }}}}}, .framed = false}));
    program.display.wheelDown(10, 10);   // the program's: the bar takes no wheel off its row
    program.display.rightClick(10, 10);  // the program's too
    program.display.click(1, 0);         // File opens
    program.display.click(30, 15);       // closes it and goes no further
    program.display.click(30, 15);       // the program's
    program.display.click(1, 0);
    program.display.click(2, 2);  // New
    program.display.pressKey(keys::ESC);
    program.app.run();
    // The log holds places and not kinds, so the wheel and the right click read alike. Of the two
    // clicks at 30,15 the second alone is here.
    EXPECT_EQ(program.handed,
              (std::vector<std::string>{"mouse 10,10", "mouse 10,10", "mouse 30,15", "Esc"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
}

// A dialog the program keeps as its own content, beside the bar: clicks on
// the bar's row go to the bar, and the rest, keys included, to the dialog.
TEST(Application, TheBarLivesBesideADialogThatIsTheProgramsOwn) {
    Program program;
    std::vector<std::string> ran;
    program.app.setMenuBar(
        MenuBar({.entries = {{"&File", {{"&Quit", [&] { program.app.quit(); }, ctrlKey('q')}}},
                             {"&Help", [&] { ran.push_back("Help"); }}}}));
    // Never passed to open(): the application does not count it as a window, and it gets input
    // only through the handler below. Declared after the program, it is destroyed before the
    // screen it draws on.
    Dialog dialog(program.app.screen(), {.title = "Note", .rect = screen::Rect{20, 8, 30, 7}});
    TextField& note = dialog.add(TextField({.width = 20}), {.row = 1, .column = 1});
    dialog.add(Button({.label = "OK"}), {.row = 2, .column = 1});
    dialog.show();
    std::vector<std::size_t> openWhileTyping;
    program.app.onInput([&](const InputEvent& input) {
        openWhileTyping.push_back(program.app.menuBar()->openMenus().size());
        return dialog.handle(input);
    });
    program.display.typeText("ab");
    // This bar is framed, so its entries are on row 1, not on row 0 as with the unframed bars
    // above.
    program.display.click(2, 1);    // File opens over nothing of the dialog's
    program.display.click(60, 20);  // and closes
    program.display.typeText("c");
    program.display.click(7, 1);  // Help runs
    program.display.pressKeys("Ctrl+Q");
    program.app.run();
    EXPECT_EQ(note.text(), "abc");
    EXPECT_EQ(ran, (std::vector<std::string>{"Help"}));
    // One entry for each of a, b and c: the three clicks and Ctrl+Q never came to the handler, and
    // no menu was open while the letters were typed.
    EXPECT_EQ(openWhileTyping, (std::vector<std::size_t>{0, 0, 0}));
}

TEST(Application, AResizeLaysEverythingOutAgain) {
    Program program({80, 25});
    program.app.setMenuBar(MenuBar({.entries = {{"&File", [] {}}}}));
    NoteBox* box = nullptr;
    program.app.onInput([&](const InputEvent& input) {
        if (isLetter(input, 'b')) box = &program.app.open(NoteBox(program.app.screen(), "Centred"));
        if (isLetter(input, 'q')) program.app.quit();
        return true;
    });
    std::vector<screen::Rect> boxes;
    program.display.pressKeys("b");
    // Follows the b with no pause, so the box has already moved to the 120 by 40 screen when the
    // first sample is taken at 5 ms; its place on the 80 by 25 screen is not among the samples.
    program.display.resize(120, 40);
    program.display.pause(10);
    program.display.resize(50, 12);
    program.display.pause(10);
    program.display.pressKeys("q q");  // the box takes the first
    program.app.every(5ms, [&] {
        // The order of the conditions matters: isOpen() comes before the pointer is followed, as
        // the first q closes the box while this timer goes on, and empty() comes before back(). A
        // place is noted only when it differs from the last.
        if (program.app.isOpen(box) && (boxes.empty() || boxes.back() != box->rect()))
            boxes.push_back(box->rect());
    });
    program.app.run();
    EXPECT_EQ(program.laidOut, (std::vector<screen::Size>{{80, 25}, {120, 40}, {50, 12}}));
    EXPECT_EQ(program.app.menuBar()->rect(), (screen::Rect{0, 0, 50, 3}));
    EXPECT_EQ(program.display.presented().size(), (screen::Size{50, 12}));
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.front(), (screen::Rect{(120 - 11) / 2, (40 - 3) / 2, 11, 3}));
    EXPECT_EQ(boxes.back(), (screen::Rect{(50 - 11) / 2, (12 - 3) / 2, 11, 3}));
}

// Twenty letters and the Esc make 21 inputs either way. Sent with no pause between them they cost
// one repaint in all; 10 ms apart, the loop has to wait between letters and shows the screen for
// each.
TEST(Application, InputThatArrivesTogetherIsHandledBeforeTheScreenIsShownAgain) {
    for (const bool together : {true, false}) {
        Program program;
        for (int i = 0; i < 20; ++i) {
            if (!together) program.display.pause(10);
            program.display.pressKeys("k");
        }
        program.display.pressKey(keys::ESC);
        program.app.run();
        EXPECT_EQ(program.handed.size(), 21u);
        if (together) {
            EXPECT_EQ(program.display.surfacePresentCount(), 2u) << "once before, once at the end";
        } else {
            EXPECT_GE(program.display.surfacePresentCount(), 21u) << "once for every key";
        }
    }
}

// The a comes while the screen is 30 by 8, under the minimum of 40 by 10, and is dropped, not kept
// for later. The resize at 100 ms lifts the notice, and b is the first key the program gets. The
// layout handler runs in both states, so it can ask tooSmall().
TEST(Application, BelowTheMinimumSizeANoticeShowsAndInputWaits) {
    Program program({30, 8}, {.minimumSize = {40, 10}});
    program.display.pressKeys("a");
    program.display.pause(100);
    program.display.resize(60, 20);
    program.display.pressKeys("b");
    program.display.pressKey(keys::ESC);
    std::vector<bool> notice;
    program.app.onLayOut([&](screen::Size) { notice.push_back(program.app.tooSmall()); });
    program.app.after(1ms, [&] {
        EXPECT_TRUE(showsText(program.display.presented(), "40 x 10"));
        EXPECT_TRUE(showsText(program.display.presented(), "30 x 8."));
    });
    program.app.run();
    EXPECT_EQ(notice, (std::vector<bool>{true, false}));
    EXPECT_EQ(program.handed, (std::vector<std::string>{"b", "Esc"})) << "a came under the notice";
    EXPECT_FALSE(showsText(program.display.presented(), "40 x 10"));
}

TEST(Application, ABarsCommandMayReplaceTheBar) {
    Program program;
    std::vector<std::string> ran;
    // A function and not a ready bar, so the new bar is built when the command runs, while the old
    // bar is still in the middle of handling its key.
    const auto second = [&] {
        return MenuBar(
            {.entries = {{"&Second", [&] { ran.push_back("second"); }}}, .framed = false});
    };
    program.app.setMenuBar(MenuBar(
        {.entries = {{"&First", [&] { program.app.setMenuBar(second()); }}}, .framed = false}));
    program.display.pressKeys("Alt+F Alt+S Esc");
    program.app.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    // Eight columns: the title without its ampersand and a blank on either side.
    EXPECT_EQ(surfaceRowText(program.display.presented(), 0, 0, 7), " Second ");
}

TEST(Application, TheModalHelperKeepsTimersAndRepaintsGoing) {
    Program program;
    std::vector<std::string> log;
    program.app.every(1s, [&] { log.push_back("tick"); });
    program.app.onInput([&](const InputEvent& input) {
        if (isKey(input, keys::ESC)) program.app.quit();
        if (!isLetter(input, 'm')) return true;
        NoteBox& box = program.app.open(NoteBox(program.app.screen(), "Wait"));
        // Turns the loop again from inside a handler that run() has called. The box opens at 0.5 s
        // and Enter closes it at 2.5 s, so the ticks at 1 s and 2 s are logged before "answered".
        // Only then does the handler return and the outer loop read the Esc. After the box has
        // closed, its address serves only to ask whether it is open.
        program.app.runUntil([&] { return !program.app.isOpen(&box); });
        log.push_back("answered");
        return true;
    });
    program.display.pause(500);
    program.display.pressKeys("m");
    program.display.pause(2000);
    program.display.pressKey(keys::ENTER);
    program.display.pressKey(keys::ESC);
    const std::size_t presentsBefore = program.display.surfacePresentCount();
    program.app.run();
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "answered"}));
    EXPECT_GT(program.display.surfacePresentCount(), presentsBefore + 3);
}

// A window with a timed state of its own: it closes itself half a second
// after it shows, with no input coming meanwhile.
class Flash {
  public:
    explicit Flash(Application& app) : app_(&app) {}
    // The half second counts from the showing, not from the construction.
    void show() { until_ = app_->now() + 500ms; }
    bool handle(const InputEvent&) { return true; }
    // Gives the loop a moment to wake at; without it nothing would call for a turn at 500 ms on
    // this window's behalf.
    std::optional<Application::TimePoint> nextDeadline() const { return until_; }
    // The deadline itself counts as reached: woken at exactly 500 ms, a strict comparison would
    // leave the window open.
    void tick(Application::TimePoint now) { done_ = now >= until_; }
    bool finished() const { return done_; }

  private:
    Application* app_;
    // The clock's epoch until show() sets it, which a tick() would take for a deadline already
    // past; show() has to come first.
    Application::TimePoint until_{};
    bool done_ = false;
};

TEST(Application, AWindowsTimedStateEndsOnTimeWithNoInput) {
    Program program;
    std::int64_t closedAt = -1;
    program.app.onInput([&](const InputEvent& input) {
        if (isLetter(input, 'f')) program.app.open(Flash(program.app));
        if (isKey(input, keys::ESC)) program.app.quit();
        return true;
    });
    program.app.every(100ms, [&] {
        // Keeps the first sample that finds no window. The window opens at 0 ms and the samples
        // fall on whole hundreds, so 500 also says that it was gone before the timer due at that
        // same moment ran; otherwise the answer would be 600.
        if (closedAt < 0 && program.app.windowCount() == 0 && program.sinceStart() > 100)
            closedAt = program.sinceStart();
    });
    program.display.pressKeys("f");
    program.display.pause(2000);
    program.display.pressKey(keys::ESC);
    program.app.run();
    EXPECT_EQ(closedAt, 500);
}

}  // namespace
}  // namespace tui::ui
