#include <tui/ui/geometry.h>

namespace tui::ui {

std::string describe(const Rect& rect) {
    return "{column " + std::to_string(rect.column) + ", row " + std::to_string(rect.row) + ", " +
           std::to_string(rect.width) + " x " + std::to_string(rect.height) + "}";
}

void requireOnScreen(const Rect& rect, const std::string& what) {
    if (rect.empty()) throw RectError(what + ": the rectangle " + describe(rect) + " is empty");
    if (!SCREEN.encloses(rect)) {
        throw RectError(what + ": the rectangle " + describe(rect) + " leaves the 80 x 25 screen");
    }
}

Rect centredOnScreen(Size size) {
    return {(SCREEN_WIDTH - size.width) / 2, (SCREEN_HEIGHT - size.height) / 2, size.width,
            size.height};
}

}  // namespace tui::ui
