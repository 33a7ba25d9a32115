#include <algorithm>

#include <tui/console.h>
#include <tui/painting.h>
#include <tui/ui/dialog.h>

namespace tui::ui {

namespace {

void requireWindowOnScreen(const Rect& window, bool shadow, const std::string& what) {
    requireOnScreen(window, what);
    if (shadow) requireOnScreen(withShadow(window), what + " with its shadow");
}

}  // namespace

Dialog::Dialog(DialogOptions options)
    : options_(std::move(options)), title_(requireCp437(options_.title, "dialog title")) {
    if (options_.rect) requireWindowOnScreen(*options_.rect, options_.shadow, name());
}

std::string Dialog::name() const {
    return "dialog \"" + options_.title + "\"";
}

void Dialog::adopt(std::unique_ptr<Widget> widget, Place at) {
    if (rect_) throw std::logic_error("widgets are added to a dialog before it is shown");
    widgets_.push_back({std::move(widget), at});
    if (!focus_ && widgets_.back().widget->focusable()) focusAt(widgets_.size() - 1);
}

const Rect& Dialog::rect() {
    if (!rect_) layOut();
    return *rect_;
}

// Without a rectangle of its own the dialog is as large as its widgets need,
// the margin after the farthest one, and wide enough for its title.
void Dialog::layOut() {
    const std::string what = name();
    Rect window;
    if (options_.rect) {
        window = *options_.rect;
    } else {
        Size content{static_cast<int>(title_.size()) + 2, 0};
        for (const Held& held : widgets_) {
            content.width =
                std::max(content.width, held.place.column + held.widget->bounds().width);
            content.height =
                std::max(content.height, held.place.row + held.widget->bounds().height);
        }
        window = centredOnScreen(
            {content.width + options_.margin + 2, content.height + options_.margin + 2});
        requireWindowOnScreen(window, options_.shadow, what);
    }
    const Rect interior = window.shrunk(1);
    for (const Held& held : widgets_) {
        held.widget->moveTo({interior.column + held.place.column, interior.row + held.place.row});
        if (!interior.encloses(held.widget->bounds())) {
            throw RectError(what + ": a widget at " + describe(held.widget->bounds()) +
                            " leaves its interior " + describe(interior));
        }
    }
    rect_ = window;
}

void Dialog::drawWindow() const {
    const Theme& theme = options_.theme;
    fill(rect_->shrunk(1), ' ', theme.dialog);
    drawFrame(*rect_, theme.dialogFrame, FrameStyle::Double);
    drawTitle(*rect_, title_, theme.dialogFrame);
    if (options_.shadow) drawShadow(*rect_, theme.shadow);
}

void Dialog::show() {
    // Saving again would save the dialog's own picture.
    if (shown()) return;
    const Rect& window = rect();
    saved_.emplace(options_.shadow ? withShadow(window) : window);
    drawWindow();
    for (const Held& held : widgets_)
        held.widget->draw(options_.theme);
    for (const Held& held : widgets_)
        held.widget->markDrawn();
    redraw();
}

void Dialog::hide() {
    if (!saved_) return;
    saved_->restore();
    saved_.reset();
}

void Dialog::redraw() {
    for (const Held& held : widgets_) {
        if (!held.widget->needsDrawing()) continue;
        held.widget->draw(options_.theme);
        held.widget->markDrawn();
    }
    const Widget* focused = focusedWidget();
    const std::optional<Point> cursor = focused ? focused->cursor() : std::nullopt;
    if (cursor) {
        placeCursor(static_cast<std::uint8_t>(cursor->column),
                    static_cast<std::uint8_t>(cursor->row));
    } else {
        hideCursor();
    }
}

void Dialog::reset() {
    finished_ = false;
    result_ = nullptr;
}

const Button* Dialog::run() {
    reset();
    show();
    while (!finished_)
        handle(readInput());
    hide();
    return result_;
}

bool Dialog::handle(const InputEvent& input) {
    if (finished_) return false;
    const MouseEvent* mouse = mouseEventOf(input);
    const bool used = mouse ? handleMouse(*mouse) : handleKey(std::get<KeyCode>(input));
    pressRequested();
    if (shown() && !finished_) redraw();
    return used;
}

bool Dialog::handleKey(KeyCode key) {
    if (key == keys::TAB || key == keys::SHIFT_TAB) {
        moveFocus(key == keys::TAB ? 1 : -1);
        return true;
    }
    if (focus_ && widgets_[*focus_].widget->handle(key)) return true;
    if (keyCharacter(key) == keys::ENTER_CHARACTER) {
        if (Button* button = defaultButton()) {
            pressed(*button);
            return true;
        }
        return false;
    }
    if (keyCharacter(key) == keys::ESC_CHARACTER) {
        cancel();
        return true;
    }
    return false;
}

bool Dialog::handleMouse(const MouseEvent& mouse) {
    if (mouse.kind == MouseEvent::Kind::RightClick) {
        cancel();
        return true;
    }
    Widget* widget = widgetAt({mouse.column, mouse.row});
    if (widget == nullptr) return false;
    if (mouse.kind == MouseEvent::Kind::LeftClick && widget->focusable()) focus(*widget);
    return widget->handle(mouse);
}

Widget* Dialog::widgetAt(Point cell) const {
    for (auto held = widgets_.rbegin(); held != widgets_.rend(); ++held) {
        if (held->widget->bounds().contains(cell)) return held->widget.get();
    }
    return nullptr;
}

Button* Dialog::findButton(const std::function<bool(Button&)>& test) const {
    for (const Held& held : widgets_) {
        auto* button = dynamic_cast<Button*>(held.widget.get());
        if (button != nullptr && test(*button)) return button;
    }
    return nullptr;
}

Button* Dialog::defaultButton() const {
    if (Button* button = findButton([](Button& b) { return b.isDefault(); })) return button;
    return findButton([](Button& b) { return b.role() == ButtonRole::Accept; });
}

void Dialog::pressRequested() {
    if (Button* button = findButton([](Button& b) { return b.takePressRequest(); }))
        pressed(*button);
}

void Dialog::pressed(Button& button) {
    button.press(options_.theme);
    switch (button.role()) {
        case ButtonRole::Command:
            return;
        case ButtonRole::Cancel:
            cancel();
            return;
        case ButtonRole::Accept:
            if (acceptCheck_ && !acceptCheck_()) return;
            finished_ = true;
            result_ = &button;
            return;
    }
}

void Dialog::cancel() {
    finished_ = true;
    result_ = nullptr;
}

void Dialog::focus(const Widget& widget) {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i].widget.get() == &widget) {
            focusAt(i);
            return;
        }
    }
    throw std::invalid_argument("the widget to focus is not in this dialog");
}

void Dialog::focusAt(std::size_t index) {
    if (focus_) widgets_[*focus_].widget->setFocused(false);
    focus_ = index;
    widgets_[index].widget->setFocused(true);
}

const Widget* Dialog::focusedWidget() const {
    return focus_ ? widgets_[*focus_].widget.get() : nullptr;
}

void Dialog::moveFocus(int step) {
    if (!focus_) return;
    const auto count = static_cast<long>(widgets_.size());
    long index = static_cast<long>(*focus_);
    for (long tried = 0; tried < count; ++tried) {
        index = ((index + step) % count + count) % count;
        if (widgets_[static_cast<std::size_t>(index)].widget->focusable()) {
            focusAt(static_cast<std::size_t>(index));
            return;
        }
    }
}

}  // namespace tui::ui
