// A whole program of the modern layer: one object that owns the screen, a
// menu bar, a stack of windows (dialogs, boxes) and timers, and runs until the
// program quits.
//
//   ui::Application app(display, {.minimumSize = {40, 10}});
//   app.setMenuBar(ui::MenuBar({.entries = {{"&File", {{"&Quit", [&] { app.quit(); }}}}}}));
//   app.onInput([&](const tui::InputEvent& input) { return list.handle(input); });
//   app.onLayOut([&](ui::Size size) { drawEverything(size); });
//   app.every(std::chrono::seconds(1), [&] { drawClock(); });
//   return app.run();
//
// Nothing waits inside an event: a timed state (a button's pressed look, a
// clock) is a deadline the loop waits for beside the input. On every turn the
// loop runs the timers that are due and ticks the windows, shows the screen
// once, waits for input until the next deadline, then hands over every input
// that has arrived by then:
//
// - a resize lays everything out again: the screen and its dialogs, the bar,
//   the windows that lay themselves out, and the program's own surface
//   (onLayOut);
// - a key goes to the window on top; with none, to the menu bar while it has
//   the keys or when it is the bar's (F10, Alt with a label's letter, an
//   entry's shortcut); otherwise to the program (onInput);
// - a mouse event goes to the window on top; with none, to the bar on its
//   rows or while a pull-down is open; otherwise to the program.
//
// Windows are any object with `bool handle(const tui::InputEvent&)`; where it
// has them the application also calls `show()` when it opens it,
// `bool finished() const` after every event (a finished window is closed;
// without it, one whose `bool shown() const` turned false),
// `std::optional<TimePoint> nextDeadline() const` and `tick(TimePoint)` for
// its timed states, `layOut(Size)` after a resize and `hide()` when it closes
// it. A window is closed and destroyed only after the event in hand has
// returned, so a command may close or destroy its own dialog.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <tui/input_event.h>
#include <tui/screen/display.h>
#include <tui/screen/geometry.h>
#include <tui/ui/menu_bar.h>
#include <tui/ui/screen.h>

namespace tui::ui {

struct ApplicationOptions {
    // The base surface's blank cells.
    screen::Style blank{};
    // Below this size a notice asks for a larger window, and input waits
    // until the screen grows.
    screen::Size minimumSize{1, 1};
};

class Application {
  public:
    using Clock = Screen::Clock;
    using TimePoint = Screen::TimePoint;
    using TimerId = std::uint64_t;

    explicit Application(screen::Display& display, ApplicationOptions options = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    Screen& screen() { return screen_; }
    TimePoint now() const { return screen_.now(); }

    // --- Running ------------------------------------------------------------
    // Lays everything out, then turns until quit() and returns its status.
    int run();
    // Ends run() with that status once the event in hand has returned.
    void quit(int status = 0);
    bool quitting() const { return status_.has_value(); }
    // The modal helper: turns the loop (timers, windows, repaints and all)
    // until `done` holds or the program quits. A command may call it to wait
    // for a box it opened; the box's result comes through its own callback.
    void runUntil(const std::function<bool()>& done);

    // --- Timers on the display's clock ---------------------------------------
    // Runs the action every period, the first time one period from now; ticks
    // missed while the program was busy are run once, not caught up.
    TimerId every(std::chrono::milliseconds period, std::function<void()> action);
    // Runs the action once, that long from now.
    TimerId after(std::chrono::milliseconds delay, std::function<void()> action);
    // The timer does not run again (an action may cancel its own timer);
    // a timer that is not there is ignored.
    void cancel(TimerId timer);
    bool pending(TimerId timer) const { return timers_.contains(timer); }

    // --- The program's own surface --------------------------------------------
    // Input no window or bar took; true when it was used.
    void onInput(std::function<bool(const InputEvent&)> handler);
    // Draws the program's own surface (screen().base()) for a size: at run()
    // and after every resize.
    void onLayOut(std::function<void(screen::Size)> layOut);
    // Below the minimum size: the notice shows over everything.
    bool tooSmall() const;

    // --- The menu bar ---------------------------------------------------------
    // Shows the bar across the top; it replaces the one shown before. Asked
    // for by the bar's own command, the change waits until the command has
    // returned.
    void setMenuBar(MenuBar bar);
    MenuBar* menuBar() { return bar_ ? &*bar_ : nullptr; }

    // --- Windows --------------------------------------------------------------
    // Takes the window in on top of the stack (showing it) and hands back the
    // one it keeps, valid until it is closed.
    template <class W>
    W& open(std::unique_ptr<W> window) {
        W& kept = *window;
        adopt(std::make_unique<Held<W>>(std::move(window)));
        return kept;
    }
    template <class W>
    requires(!std::is_pointer_v<W>) W& open(W window) {
        return open(std::make_unique<W>(std::move(window)));
    }
    // Closes a window once the event in hand has returned.
    void close(const void* window);
    std::size_t windowCount() const { return windows_.size(); }
    // Whether that window is still open.
    bool isOpen(const void* window) const;

  private:
    struct Window {
        virtual ~Window() = default;
        virtual const void* address() const = 0;
        virtual void show() = 0;
        virtual void hide() = 0;
        virtual bool handle(const InputEvent& input) = 0;
        virtual bool finished() const = 0;
        virtual std::optional<TimePoint> nextDeadline() const = 0;
        virtual void tick(TimePoint now) = 0;
        virtual void layOut(screen::Size size) = 0;
        bool closing = false;
        int busy = 0;  // calls into it on the stack
    };

    template <class W>
    struct Held final : Window {
        explicit Held(std::unique_ptr<W> window) : value(std::move(window)) {}
        const void* address() const override { return value.get(); }
        void show() override {
            if constexpr (requires(W & w) { w.show(); }) value->show();
        }
        void hide() override {
            if constexpr (requires(W & w) { w.hide(); }) value->hide();
        }
        bool handle(const InputEvent& input) override { return value->handle(input); }
        bool finished() const override {
            if constexpr (requires(const W& w) {
                              { w.finished() } -> std::convertible_to<bool>;
                          })
                return value->finished();
            else if constexpr (requires(const W& w) {
                                   { w.shown() } -> std::convertible_to<bool>;
                               })
                return !value->shown();
            return false;
        }
        std::optional<TimePoint> nextDeadline() const override {
            if constexpr (requires(const W& w) {
                              { w.nextDeadline() } -> std::convertible_to<std::optional<TimePoint>>;
                          })
                return value->nextDeadline();
            return std::nullopt;
        }
        void tick(TimePoint now) override {
            if constexpr (requires(W & w) { w.tick(now); }) value->tick(now);
        }
        void layOut(screen::Size size) override {
            if constexpr (requires(W & w) { w.layOut(size); }) value->layOut(size);
        }
        std::unique_ptr<W> value;
    };

    struct Timer {
        TimePoint due;
        std::optional<Clock::duration> period;
        std::function<void()> action;
    };

    void adopt(std::unique_ptr<Window> window);
    void turn();
    std::optional<InputEvent> nextWaitingInput();
    // Runs the due timers, ticks the windows and closes what finished;
    // returns the next deadline.
    std::optional<TimePoint> runDue(TimePoint now);
    void runDueTimers(TimePoint now);
    std::optional<TimePoint> nextDeadline() const;
    void dispatch(const InputEvent& input);
    void route(const InputEvent& input);
    bool toTopWindow(const InputEvent& input);
    bool toMenuBar(const InputEvent& input);
    void layOutAll();
    void showSizeNotice();
    // After every event: the bar asked for is put in, finished and closed
    // windows go.
    void settle();
    Window* topWindow() const;

    Screen screen_;
    ApplicationOptions options_;
    std::function<bool(const InputEvent&)> input_;
    std::function<void(screen::Size)> layOut_;
    std::optional<MenuBar> bar_;
    std::optional<MenuBar> nextBar_;
    int barBusy_ = 0;
    std::vector<std::unique_ptr<Window>> windows_;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimer_ = 1;
    std::optional<int> status_;
    std::optional<screen::LayerStack::Id> notice_;
};

}  // namespace tui::ui
