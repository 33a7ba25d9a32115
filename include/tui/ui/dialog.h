// Dialogs: a framed window with its drop shadow holding widgets in a focus
// order, the order they were added in. A dialog is a layer of its Screen over
// the program's base surface: closing it shows what is beneath as it is now,
// and the program may go on drawing its base while it is open.
//
// Tab and Shift-Tab move the focus (wrapping round), a click focuses the
// widget under it and hands it the click, Enter that the focused widget does
// not use presses the default button, Esc (or a right click) cancels. A
// button's press is a timed state: the dialog says when it next needs the
// time (nextDeadline) and acts once tick() is handed it; input that comes
// while a press plays waits and is handled after it (or, where the press
// runs code or ends the dialog, handed back to the screen for whoever reads
// next: a message box the code shows, or the program).
//
// A dialog runs modally (run()), or inside a loop the program owns:
//
//   ui::Dialog dialog(screen, {.title = "Clock"});
//   auto& time = dialog.add(ui::Label({.text = "00:00:00"}), {.row = 1, .column = 2});
//   dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 3, .column = 2});
//   dialog.onClose([](const ui::Button* button) { ... });
//   dialog.show();
//   while (dialog.shown()) {
//       if (auto input = screen.waitForInput(dialog.nextDeadline())) dialog.handle(*input);
//       dialog.tick(screen.now());
//       time.setText(now());
//       dialog.redraw();
//   }
//
// Widgets go at places of the interior (add(widget, place)) or into a layout
// (add(widget), then setLayout). Without a rectangle of its own the dialog is
// sized from its content, never larger than the screen, and centred; it is
// laid out again whenever the screen is resized and whenever widgets are
// added or removed, also while shown.
//
// A button's command may change the dialog in any way, close it, or destroy
// it (or assign another dialog over it): the dialog finishes what it was
// doing only while it still exists. A widget's own callbacks (onChange,
// onToggle, onActivate) may change the dialog, remove widgets (their own
// too) and close it; the close, and onClose, come once the event has been
// handled, so onClose may destroy the dialog.
#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tui/ui/button.h>
#include <tui/ui/geometry.h>
#include <tui/ui/layout.h>
#include <tui/ui/screen.h>
#include <tui/ui/theme.h>
#include <tui/ui/widget.h>

namespace tui::ui {

// Where a widget goes: its top-left cell in the dialog's interior, 0-based,
// row 0 being the first row inside the frame.
struct Place {
    int row = 0;
    int column = 0;
};

struct DialogOptions {
    std::string title{};  // UTF-8, on the frame's top row
    // The window with its frame, in screen cells; moved and cut to fit where
    // the screen is smaller. None: sized from what it holds (with `margin`
    // blank cells round it) and centred on the screen.
    std::optional<Rect> rect{};
    // The least size of a window sized from its content.
    Size minimumSize{};
    bool shadow = true;
    // Blank cells after the farthest widget at a place (a layout has its own
    // padding).
    int margin = 1;
    Theme theme{};
};

class Dialog {
  public:
    using TimePoint = Screen::TimePoint;

    // Throws RectError for a rectangle that could lie on no screen (empty,
    // negative, or past the largest surface); any title is shown (cleaned).
    explicit Dialog(Screen& screen, DialogOptions options = {});
    ~Dialog();
    // A moved-from dialog is empty, hidden and safe to destroy or reuse.
    Dialog(Dialog&& other) noexcept;
    Dialog& operator=(Dialog&& other) noexcept;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Takes the widget in at a place of the interior and hands back the one it
    // keeps. The first focusable widget gets the focus.
    template <std::derived_from<Widget> W>
    W& add(W widget, Place at) {
        auto kept = std::make_unique<W>(std::move(widget));
        W& added = *kept;
        adopt(std::move(kept), at);
        return added;
    }
    // The same for a widget that a layout places.
    template <std::derived_from<Widget> W>
    W& add(W widget) {
        auto kept = std::make_unique<W>(std::move(widget));
        W& added = *kept;
        adopt(std::move(kept), std::nullopt);
        return added;
    }
    // Destroys one of its widgets (the reference goes stale), also from the
    // widget's own command; throws std::invalid_argument for another's.
    void remove(const Widget& widget);
    // The layout of the widgets added without a place.
    void setLayout(Box layout);

    // Called when an Accept button would end the dialog: false keeps it open
    // (after telling the user why, say, and focusing the widget to fix).
    void onAccept(std::function<bool()> check) { acceptCheck_ = std::move(check); }
    // Called once the dialog has ended and is hidden, with the button that
    // ended it (none on cancel or close()). It may destroy the dialog.
    void onClose(std::function<void(const Button*)> closed) { onClose_ = std::move(closed); }

    // Shows the dialog, handles input and time until a button or Esc ends it
    // (presenting the screen and running its background work meanwhile), and
    // returns the button that ended it: none on cancel. The hardware cursor
    // is where it was before.
    const Button* run();
    // The pieces of run() for a loop of one's own.
    void show();
    void hide();
    // Ends the dialog with that result; from inside one of its commands, once
    // the command has returned.
    void close(const Button* result = nullptr);
    // Handles one input (a resize lays it out again); true when something
    // used it. A dialog that is not shown takes nothing.
    bool handle(const InputEvent& input);
    // When the dialog next needs tick(): none while nothing is timed.
    std::optional<TimePoint> nextDeadline() const;
    void tick(TimePoint now);
    // Presses a button as a click would.
    void press(Button& button);
    // Draws what changed and places the cursor for the focused widget.
    void redraw();
    bool finished() const { return finished_; }
    bool shown() const { return layer_.has_value(); }
    // Its layer on the screen while shown.
    std::optional<Screen::LayerId> layer() const { return layer_; }
    // The button that ended it; none while it runs or after a cancel.
    const Button* result() const { return result_; }
    // Lets it run again after it finished.
    void reset();
    // Gives the focus to one of its widgets; throws std::invalid_argument for
    // a widget that takes no focus or is not its own.
    void focus(const Widget& widget);
    const Widget* focusedWidget() const;
    // The window with its frame, in screen cells (laid out when first asked,
    // at show() and at every resize).
    const Rect& rect();
    const Theme& theme() const { return options_.theme; }
    Screen& screen() const { return *screen_; }

  private:
    struct Held {
        std::unique_ptr<Widget> widget;
        std::optional<Place> place;
    };
    // Counts the calls the dialog is inside, so that removed widgets outlive them.
    class Busy;
    // Whether the dialog still exists, for code that called out to a command.
    using Alive = std::shared_ptr<bool>;

    void adopt(std::unique_ptr<Widget> widget, std::optional<Place> at);
    void clear() noexcept;
    void takeFrom(Dialog& other) noexcept;
    Size contentSize() const;
    void layOut();
    Rect interior() const;
    void drawWindow();
    void drawWidget(const Widget& widget);
    void placeCursor();
    void moveFocus(int step);
    void focusAt(std::size_t index);
    std::optional<std::size_t> indexOf(const Widget& widget) const;
    bool dispatch(const InputEvent& input);
    bool handleMouse(const MouseEvent& mouse);
    bool handleKey(KeyCode key);
    Widget* widgetAt(Point cell) const;
    Button* findButton(const std::function<bool(Button&)>& test) const;
    Button* defaultButton() const;
    Button* pressingButton() const;
    void startRequestedPress();
    // Acts on a press that is over: true while the dialog still exists.
    bool pressed(Button& button);
    // Calls out to program code; false once that code destroyed the dialog.
    bool callOut(const std::function<void()>& code);
    void settle();
    void finish(const Button* result);
    void handlePending();
    void handBackPending();
    void followResize();

    Screen* screen_;
    DialogOptions options_;
    std::vector<Held> widgets_;
    std::optional<Box> layout_;
    std::optional<std::size_t> focus_;
    std::optional<Rect> rect_;
    std::optional<Screen::LayerId> layer_;
    std::optional<Screen::WatchId> resizeWatch_;
    std::function<bool()> acceptCheck_;
    std::function<void(const Button*)> onClose_;
    std::deque<InputEvent> pending_;
    // Widgets removed while the dialog was calling out, kept until it is back.
    std::vector<std::unique_ptr<Widget>> removed_;
    const Button* result_ = nullptr;
    bool finished_ = false;
    bool needsLayout_ = true;
    bool needsFullDrawing_ = true;
    int busy_ = 0;
    std::optional<const Button*> closeRequest_;
    Alive alive_ = std::make_shared<bool>(true);
};

}  // namespace tui::ui
