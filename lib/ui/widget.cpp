#include <tui/ui/widget.h>

namespace tui::ui {

void Widget::moveTo(Point topLeft) {
    if (topLeft == bounds_.topLeft()) return;
    bounds_.column = topLeft.column;
    bounds_.row = topLeft.row;
    invalidate();
}

void Widget::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    invalidate();
}

}  // namespace tui::ui
