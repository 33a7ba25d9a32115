// The base of everything a dialog holds.
//
// A widget covers a rectangle of cells, draws itself into the cell array and
// answers input: handle() is handed every key and mouse event meant for it
// and says whether it used it; an event it leaves goes on to its dialog
// (Enter to the default button, Esc to cancel). A widget that changes asks to
// be drawn again with invalidate(); its dialog draws only the widgets that
// asked, and the terminal is sent only the cells that changed.
//
// Widgets are values: they copy and move, and a dialog keeps the ones given
// to it (Dialog::add), handing back a reference that stays valid as long as
// the dialog lives.
#pragma once

#include <optional>

#include <tui/input_event.h>
#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>

namespace tui::ui {

class Widget {
  public:
    virtual ~Widget() = default;

    // Draws the whole widget in its rectangle, focused or not.
    virtual void draw(const Theme& theme) const = 0;
    // Acts on a key or a mouse event; true when it was used. A mouse event
    // comes only when it falls on the widget's rectangle.
    virtual bool handle(const InputEvent& input) = 0;
    // Whether Tab stops here and a click gives it the focus.
    virtual bool focusable() const { return true; }
    // Where the hardware cursor shows while the widget has the focus; none
    // hides it.
    virtual std::optional<Point> cursor() const { return std::nullopt; }

    const Rect& bounds() const { return bounds_; }
    // Moves the widget, keeping its size; its dialog does this when it lays
    // itself out.
    void moveTo(Point topLeft);
    bool focused() const { return focused_; }
    void setFocused(bool focused);
    // Whether it changed since it was last drawn, and the note that it was.
    bool needsDrawing() const { return needsDrawing_; }
    void markDrawn() { needsDrawing_ = false; }

  protected:
    explicit Widget(Size size) : bounds_{0, 0, size.width, size.height} {}
    Widget(const Widget&) = default;
    Widget(Widget&&) = default;
    Widget& operator=(const Widget&) = default;
    Widget& operator=(Widget&&) = default;

    // Asks to be drawn again.
    void invalidate() { needsDrawing_ = true; }
    // For a widget whose size follows from what it is built with.
    void resize(Size size) {
        bounds_.width = size.width;
        bounds_.height = size.height;
        invalidate();
    }
    // The cell of a mouse event relative to the widget's top-left cell.
    Point relative(const MouseEvent& mouse) const {
        return {mouse.column - bounds_.column, mouse.row - bounds_.row};
    }

  private:
    Rect bounds_;
    bool focused_ = false;
    bool needsDrawing_ = true;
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

}  // namespace tui::ui
