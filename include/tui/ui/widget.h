// The base of everything a dialog holds.
//
// A widget covers a rectangle of its dialog's layer, draws itself on a canvas
// of that rectangle handed to it (point {0, 0} is its top-left cell; nothing
// drawn lands outside) and answers input: handle() is handed every key and
// mouse event meant for it and says whether it used it; an event it leaves
// goes on to its dialog (Enter to the default button, Esc to cancel). A
// widget that changes asks to be drawn again with invalidate(); its dialog
// draws only the widgets that asked, and the terminal is sent only the cells
// that changed.
//
// Nothing waits inside an event: a widget with a timed state (a button's
// pressed look) says when it next needs the time (nextDeadline) and is handed
// it (tick).
//
// A widget has a natural size, the one its content asks for; its dialog or a
// layout may give it another (place), which it fills as it can.
//
// Widgets are values: they copy and move, and a dialog keeps the ones given
// to it (Dialog::add), handing back a reference that stays valid until the
// widget is removed or the dialog goes.
#pragma once

#include <chrono>
#include <optional>

#include <tui/input_event.h>
#include <tui/ui/canvas.h>
#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>

namespace tui::ui {

class Widget {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Widget() = default;

    // Draws the whole widget, focused or not, on a canvas of its rectangle.
    virtual void draw(Canvas& canvas, const Theme& theme) const = 0;
    // Acts on a key or a mouse event; true when it was used. A mouse event
    // comes only when it falls on the widget's rectangle, in the same
    // coordinates as bounds() (see relative()).
    virtual bool handle(const InputEvent& input) = 0;
    // Whether Tab stops here and a click gives it the focus.
    virtual bool focusable() const { return true; }
    // Where the hardware cursor shows while the widget has the focus, in the
    // coordinates of bounds(); none hides it.
    virtual std::optional<Point> cursor() const { return std::nullopt; }
    // When the widget next needs tick(): none while it waits for nothing.
    virtual std::optional<TimePoint> nextDeadline() const { return std::nullopt; }
    virtual void tick(TimePoint /*now*/) {}

    const Rect& bounds() const { return bounds_; }
    // The size its content asks for.
    Size naturalSize() const { return natural_; }
    // Moves the widget, keeping its size; its dialog does this when it lays
    // itself out.
    void moveTo(Point topLeft);
    // Gives the widget a rectangle of its own, of any size.
    void place(const Rect& rect);
    bool focused() const { return focused_; }
    void setFocused(bool focused);
    // Whether it changed since it was last drawn, and the note that it was.
    bool needsDrawing() const { return needsDrawing_; }
    void markDrawn() { needsDrawing_ = false; }
    // Whether its natural size changed since its dialog last laid it out.
    bool needsLayout() const { return needsLayout_; }
    void markLaidOut() { needsLayout_ = false; }

  protected:
    explicit Widget(Size size) : bounds_{0, 0, size.width, size.height}, natural_(size) {}
    Widget(const Widget&) = default;
    Widget(Widget&&) = default;
    Widget& operator=(const Widget&) = default;
    Widget& operator=(Widget&&) = default;

    // Asks to be drawn again.
    void invalidate() { needsDrawing_ = true; }
    // For a widget whose size follows from what it holds: the natural size,
    // and the bounds with it (its dialog lays it out again).
    void resize(Size size);
    // Called after place() gave it a new size.
    virtual void resized() {}
    // The cell of a mouse event relative to the widget's top-left cell.
    Point relative(const MouseEvent& mouse) const {
        return {mouse.column - bounds_.column, mouse.row - bounds_.row};
    }

  private:
    Rect bounds_;
    Size natural_;
    bool focused_ = false;
    bool needsDrawing_ = true;
    bool needsLayout_ = false;
};

// Whether an input is this key.
inline bool isKey(const InputEvent& input, KeyCode key) {
    const KeyCode* code = std::get_if<KeyCode>(&input);
    return code != nullptr && *code == key;
}

// Whether an input is a left click.
inline bool isLeftClick(const InputEvent& input) {
    const MouseEvent* mouse = mouseEventOf(input);
    return mouse != nullptr && mouse->kind == MouseEvent::Kind::LeftClick;
}

// The key of an input; none for a mouse event or a resize.
inline std::optional<KeyCode> keyOf(const InputEvent& input) {
    const KeyCode* code = std::get_if<KeyCode>(&input);
    return code ? std::optional<KeyCode>(*code) : std::nullopt;
}

}  // namespace tui::ui
