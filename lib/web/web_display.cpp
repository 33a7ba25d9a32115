#include "web/web_display.h"

#include <algorithm>

#include "vt/escapes.h"
#include "web/xterm_js.h"

namespace tui::web {

namespace {

namespace escapes = terminal::escapes;

// The columns the page's terminal, with its grapheme-cluster widths, draws
// an emoji and a CJK letter in.
constexpr terminal::WideWidths XTERM_JS_WIDE{.emoji = 2, .cjk = 2};

}  // namespace

WebDisplay::WebDisplay(Page& page, screen::Size minimum)
    : page_(page), input_(page), renderer_(rendererForXtermJs()) {
    renderer_.setWideWidths(XTERM_JS_WIDE);
    page_.fillWindow({std::max(minimum.width, 1), std::max(minimum.height, 1)});
    size_ = page_.terminalSize();
    input_.queue().setScreenSize(size_.width, size_.height);
    input_.queue().setModernInput(true);  // Alt and a letter, and text beyond code page 437
    std::string start(escapes::AUTOWRAP_OFF);
    start += escapes::MOUSE_REPORTING_ON;
    page_.write(start);
    renderer_.assumeErased(size_);
}

WebDisplay::~WebDisplay() {
    std::string end(escapes::MOUSE_REPORTING_OFF);
    end += escapes::RESET_ATTRIBUTES;
    end += escapes::SHOW_CURSOR;
    page_.write(end);
}

void WebDisplay::present(const screen::Surface& surface, std::optional<screen::Point> cursor) {
    if (surface_) {
        *surface_ = surface;
    } else {
        surface_.emplace(surface);
    }
    cursor_ = cursor;
    render();
}

tui::InputEvent WebDisplay::nextInput() {
    return input_.next([this] { followTerminalSize(); });
}

std::optional<tui::InputEvent> WebDisplay::nextInputWithin(std::chrono::milliseconds limit) {
    return input_.nextWithin(limit, [this] { followTerminalSize(); });
}

// The terminal cleared whole on its new size, the last surface drawn on it
// again, and the program told.
void WebDisplay::followTerminalSize() {
    const screen::Size now = page_.terminalSize();
    if (now == size_) return;
    size_ = now;
    input_.queue().setScreenSize(size_.width, size_.height);
    renderer_.invalidate();
    std::string clear(escapes::RESET_ATTRIBUTES);
    clear += escapes::ERASE_SCREEN;
    clear += escapes::CURSOR_HOME;
    page_.write(clear);
    renderer_.assumeErased(size_);
    render();
    input_.queue().push(tui::ResizeEvent{size_.width, size_.height});
}

void WebDisplay::render() {
    if (!surface_) return;
    update_.clear();
    renderer_.render(surfaceForSize(), cursor_, update_);
    if (!update_.empty()) page_.write(update_);
}

// A surface of another size (drawn before the program took in a resize) is
// cut or padded to the terminal's, so that nothing is drawn past its edges.
// A wide character brings its continuation (which, set alone, would break
// it); one cut by the right edge becomes a blank.
const screen::Surface& WebDisplay::surfaceForSize() {
    if (surface_->size() == size_) return *surface_;
    fitted_ = screen::Surface(size_);
    const int rows = std::min(size_.height, surface_->size().height);
    const int columns = std::min(size_.width, surface_->size().width);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const screen::Cell& cell = surface_->at({column, row});
            if (!cell.isContinuation()) fitted_.set({column, row}, cell);
        }
    }
    return fitted_;
}

}  // namespace tui::web
