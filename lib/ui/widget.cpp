/*
 * Holds a widget's place, size and focus, and asks for a redraw when they change.
 */
#include <tui/ui/widget.h>

namespace tui::ui {

void Widget::moveTo(Point topLeft) {
    if (topLeft == bounds_.topLeft()) return;
    bounds_.column = topLeft.column;
    bounds_.row = topLeft.row;
    invalidate();
}

void Widget::place(const Rect& rect) {
    const bool resizedNow = rect.size() != bounds_.size();
    if (rect == bounds_) return;
    bounds_ = rect;
    invalidate();
    // Called after bounds_ is set, because an override such as TextField's reads the new width
    // from it.
    if (resizedNow) resized();
}

void Widget::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    invalidate();
}

void Widget::resize(Size size) {
    if (size != natural_) needsLayout_ = true;
    natural_ = size;
    bounds_.width = size.width;
    bounds_.height = size.height;
    invalidate();
}

}  // namespace tui::ui
