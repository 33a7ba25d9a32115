/*
 * Runs a window of widgets on a layer of a Screen: it lays them out, draws them, routes input to
 * them and plays button presses. Input enters through handle() and time through tick(); run()
 * drives both in a modal loop, or another owner calls them. A press lasts over several ticks, and
 * input arriving meanwhile queues in pending_. Commands and callbacks may close, move or destroy
 * the dialog, so busy_ counts the calls in progress, a close is only noted until settle(), and the
 * shared alive_ flag tells callers up the stack whether the dialog still stands.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>
#include <tui/ui/dialog.h>

namespace tui::ui {

namespace {

// The frame round the interior.
constexpr int FRAME = 1;

}  // namespace

// While the dialog is inside a call, widgets it removes are kept alive: the
// call may be one of theirs.
class Dialog::Busy {
  public:
    // Takes its own share of the flag, because the dialog may be gone by the time the destructor
    // reads it.
    explicit Busy(Dialog& dialog) : dialog_(dialog), alive_(dialog.alive_) { ++dialog_.busy_; }
    ~Busy() {
        // Once the flag is false the dialog is destroyed or has been emptied with its count set
        // back to 0; counting down would touch freed memory or go below zero.
        if (!*alive_) return;
        if (--dialog_.busy_ == 0) dialog_.removed_.clear();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    Dialog& dialog_;
    Alive alive_;
};

Dialog::Dialog(Screen& screen, DialogOptions options)
    : screen_(&screen), options_(std::move(options)) {
    options_.title = screen::cleanText(options_.title);
    if (options_.rect) requirePlaceable(*options_.rect, "dialog \"" + options_.title + "\"");
}

Dialog::~Dialog() {
    clear();
}

Dialog::Dialog(Dialog&& other) noexcept : screen_(other.screen_) {
    takeFrom(other);
}

Dialog& Dialog::operator=(Dialog&& other) noexcept {
    if (this != &other) {
        clear();
        takeFrom(other);
    }
    return *this;
}

// Hides the dialog and tells whoever is still inside one of its calls that
// it is gone; what it holds goes with it.
void Dialog::clear() noexcept {
    hide();
    *alive_ = false;
    // A dialog that is assigned to lives on and needs a fresh flag. Calls begun earlier hold the
    // old one, which stays false.
    alive_ = std::make_shared<bool>(true);
    widgets_.clear();
    removed_.clear();
    layout_.reset();
    focus_.reset();
    rect_.reset();
    pending_.clear();
    closeRequest_.reset();
    busy_ = 0;
}

// Expects this dialog to be new or cleared. The layer is handed over as it is, so a shown window
// stays on the screen throughout.
void Dialog::takeFrom(Dialog& other) noexcept {
    const bool wasShown = other.shown();
    const std::optional<Screen::LayerId> layer = other.layer_;
    // The watch calls back into the other dialog, so it cannot be handed over; a new one bound to
    // this dialog is registered below.
    if (other.resizeWatch_) other.screen_->unwatchResize(*other.resizeWatch_);
    other.resizeWatch_.reset();
    other.layer_.reset();
    screen_ = other.screen_;
    options_ = std::move(other.options_);
    widgets_ = std::move(other.widgets_);
    layout_ = std::move(other.layout_);
    focus_ = std::exchange(other.focus_, std::nullopt);
    rect_ = std::exchange(other.rect_, std::nullopt);
    acceptCheck_ = std::move(other.acceptCheck_);
    onClose_ = std::move(other.onClose_);
    pending_ = std::move(other.pending_);
    result_ = std::exchange(other.result_, nullptr);
    finished_ = std::exchange(other.finished_, false);
    // The emptied dialog has lost its rectangle and must be laid out before it is used again.
    needsLayout_ = std::exchange(other.needsLayout_, true);
    needsFullDrawing_ = true;
    other.widgets_.clear();
    other.layout_.reset();
    other.pending_.clear();
    other.acceptCheck_ = nullptr;
    other.onClose_ = nullptr;
    layer_ = layer;
    if (wasShown) {
        resizeWatch_ = screen_->watchResize([this](Size) { followResize(); });
    }
}

void Dialog::adopt(std::unique_ptr<Widget> widget, std::optional<Place> at) {
    // Only a dialog with a rectangle of its own can refuse a place; any other is sized by its
    // content. An interior 18 wide takes a widget 10 wide at column 8 but not at column 9. The
    // test comes before the dialog is changed.
    if (at && options_.rect) {
        const Rect interior = options_.rect->shrunk(FRAME);
        const Size size = widget->naturalSize();
        const Rect wanted{interior.column + at->column, interior.row + at->row, size.width,
                          size.height};
        if (at->column < 0 || at->row < 0 || !interior.encloses(wanted)) {
            throw RectError("dialog \"" + options_.title + "\": a widget at " + describe(wanted) +
                            " leaves its interior " + describe(interior));
        }
    }
    widgets_.push_back({std::move(widget), at});
    // The first widget that can take the focus gets it.
    if (!focus_ && widgets_.back().widget->focusable()) focusAt(widgets_.size() - 1);
    needsLayout_ = true;
}

void Dialog::remove(const Widget& widget) {
    const std::optional<std::size_t> index = indexOf(widget);
    if (!index) throw std::invalid_argument("the widget to remove is not in this dialog");
    if (layout_) layout_->forget(widget);
    if (focus_ == index) {
        moveFocus(1);
        // With no other widget to go to, the focus is still here and has to be dropped before the
        // index goes stale.
        if (focus_ == index) focus_.reset();
    }
    // Widgets behind the removed one move down a place: with the focus on 3, removing 1 makes it
    // 2.
    if (focus_ && *focus_ > *index) --*focus_;
    std::unique_ptr<Widget> gone = std::move(widgets_[*index].widget);
    widgets_.erase(widgets_.begin() + static_cast<std::ptrdiff_t>(*index));
    if (result_ == gone.get()) result_ = nullptr;
    // During a call the widget outlives its removal until the outermost Busy ends; otherwise it is
    // destroyed on return.
    if (busy_ > 0) removed_.push_back(std::move(gone));
    needsLayout_ = true;
}

void Dialog::setLayout(Box layout) {
    layout_.emplace(std::move(layout));
    needsLayout_ = true;
}

std::optional<std::size_t> Dialog::indexOf(const Widget& widget) const {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i].widget.get() == &widget) return i;
    }
    return std::nullopt;
}

const Rect& Dialog::rect() {
    // Laid out on demand, so the rectangle can be asked for before the dialog is shown.
    if (!rect_ || needsLayout_) layOut();
    return *rect_;
}

// Widgets at places ask for their places plus the margin; a layout for its
// content size; the title for its width.
Size Dialog::contentSize() const {
    Size content{screen::displayWidth(options_.title) + 2, 0};
    bool placed = false;
    for (const Held& held : widgets_) {
        if (!held.place) continue;
        placed = true;
        const Size size = held.widget->naturalSize();
        content.width = std::max(content.width, held.place->column + size.width);
        content.height = std::max(content.height, held.place->row + size.height);
    }
    // Added once, at the right and bottom: a widget 10 wide at column 3 with a margin of 2 asks
    // for 15 columns.
    if (placed) {
        content.width += options_.margin;
        content.height += options_.margin;
    }
    if (layout_) {
        const Size laidOut = layout_->contentSize();
        content.width = std::max(content.width, laidOut.width);
        content.height = std::max(content.height, laidOut.height);
    }
    return content;
}

// In the layer's cells, where the window's corner is 0, 0; not in screen cells. Needs rect_ to be
// set.
Rect Dialog::interior() const {
    return {FRAME, FRAME, std::max(rect_->width - 2 * FRAME, 0),
            std::max(rect_->height - 2 * FRAME, 0)};
}

// The dialog never grows past the screen: a rectangle of its own is moved
// and cut to fit, one of its content is cut and centred.
void Dialog::layOut() {
    const Rect screenArea = screen_->bounds();
    Rect window;
    if (options_.rect) {
        window = fittedInto(*options_.rect, screenArea);
    } else {
        const Size content = contentSize();
        // Reckoned in 64 bits, so that adding the frame to a huge width cannot overflow. The
        // screen's room beats the minimum: content of 10 with a minimum of 20 gives 20, content of
        // 100 on 80 columns gives 80.
        const auto within = [](int wanted, int least, int room) {
            const std::int64_t size =
                std::max<std::int64_t>(std::int64_t{wanted} + 2 * FRAME, least);
            return static_cast<int>(std::min<std::int64_t>(size, room));
        };
        const Size wanted{within(content.width, options_.minimumSize.width, screenArea.width),
                          within(content.height, options_.minimumSize.height, screenArea.height)};
        window = centredIn(screenArea, wanted);
    }
    rect_ = window;
    const Rect inside = interior();
    for (const Held& held : widgets_) {
        if (!held.place) continue;
        const Size size = held.widget->naturalSize();
        const Rect wanted{inside.column + held.place->column, inside.row + held.place->row,
                          size.width, size.height};
        // Cut to the interior, so that a widget shows what fits ("…" on a
        // long text) instead of being clipped mid-character.
        const Rect shown = wanted.intersection(inside);
        // A widget wholly outside the interior gets an empty rectangle, and drawWidget() then
        // skips it.
        held.widget->place(shown.empty() ? Rect{wanted.column, wanted.row, 0, 0} : shown);
    }
    if (layout_) layout_->place(inside);
    // Settles the widgets' own requests for layout, which would otherwise make redraw() lay out
    // again each time.
    for (const Held& held : widgets_)
        held.widget->markLaidOut();
    needsLayout_ = false;
    needsFullDrawing_ = true;
    if (layer_) screen_->moveLayer(*layer_, window);
}

void Dialog::followResize() {
    needsLayout_ = true;
    redraw();
}

// Wipes the whole layer, so every widget has to be drawn afterwards, as redraw() does.
void Dialog::drawWindow() {
    const Theme& theme = options_.theme;
    screen::Canvas canvas(screen_->surfaceOf(*layer_));
    canvas.fill(canvas.bounds(), theme.dialog.style());
    canvas.frame(canvas.bounds(), theme.dialogFrame.style(), FrameStyle::Double);
    canvas.title(canvas.bounds(), options_.title, theme.dialogFrame.style());
}

// A widget draws on a canvas of its rectangle inside the interior, so that it
// can reach neither the frame nor a neighbour outside its rectangle.
void Dialog::drawWidget(const Widget& widget) {
    const Rect inside = interior();
    screen::Canvas interiorCanvas(screen_->surfaceOf(*layer_), inside);
    const Rect& bounds = widget.bounds();
    // Widget bounds count from the layer's corner, the sub-canvas from the interior's: a widget at
    // 4, 2 goes to 3, 1.
    screen::Canvas canvas = interiorCanvas.sub(
        {bounds.column - inside.column, bounds.row - inside.row, bounds.width, bounds.height});
    if (!canvas.clip().empty()) widget.draw(canvas, options_.theme);
}

void Dialog::show() {
    if (shown()) return;
    // The layer is created from rect_, so the layout has to come first.
    if (!rect_ || needsLayout_) layOut();
    std::optional<screen::Shadow> shadow;
    if (options_.shadow) shadow = screen::Shadow{.style = options_.theme.shadow.style()};
    layer_ = screen_->addLayer(*rect_, shadow);
    resizeWatch_ = screen_->watchResize([this](Size) { followResize(); });
    needsFullDrawing_ = true;
    redraw();
}

void Dialog::hide() {
    // Dropped even when there is no layer: the watch holds a pointer to this dialog and must not
    // outlast it.
    if (resizeWatch_) screen_->unwatchResize(*resizeWatch_);
    resizeWatch_.reset();
    if (!layer_) return;
    screen_->removeLayer(*layer_);
    layer_.reset();
}

void Dialog::redraw() {
    if (!shown()) return;
    // One widget that needs layout is enough to have the whole dialog laid out and drawn anew,
    // since its neighbours may move.
    const bool grown = std::any_of(widgets_.begin(), widgets_.end(),
                                   [](const Held& held) { return held.widget->needsLayout(); });
    if (needsLayout_ || grown) layOut();
    if (needsFullDrawing_) drawWindow();
    for (const Held& held : widgets_) {
        if (!needsFullDrawing_ && !held.widget->needsDrawing()) continue;
        drawWidget(*held.widget);
        held.widget->markDrawn();
    }
    needsFullDrawing_ = false;
    placeCursor();
}

void Dialog::placeCursor() {
    const Widget* focused = focusedWidget();
    std::optional<Point> cursor = focused ? focused->cursor() : std::nullopt;
    // A widget cut to fit may have its cursor beyond the interior; none is shown then.
    if (cursor && !interior().contains(*cursor)) cursor.reset();
    screen_->setCursor(*layer_, cursor);
}

// Makes a finished dialog ready to run again. Queued input is discarded here, not handed back.
void Dialog::reset() {
    finished_ = false;
    result_ = nullptr;
    pending_.clear();
    closeRequest_.reset();
}

// Returns the button the dialog was closed with, or null when it was cancelled or destroyed. The
// local copy of the flag is what makes the checks possible after the dialog has gone.
const Button* Dialog::run() {
    const Alive alive = alive_;
    reset();
    show();
    try {
        while (*alive && shown() && !finished_) {
            // Wakes at the nearest widget deadline, so a press plays on without input. The wait
            // also runs the screen's background work, which may destroy the dialog; hence the
            // check that follows.
            const std::optional<InputEvent> input = screen_->waitForInput(nextDeadline());
            if (!*alive) return nullptr;
            if (input) handle(*input);
            if (!*alive) return nullptr;
            tick(screen_->now());
        }
    } catch (...) {
        // An exception must not leave the window standing on the screen.
        if (*alive) hide();
        throw;
    }
    if (!*alive) return nullptr;
    hide();
    screen_->present();
    return result_;
}

bool Dialog::handle(const InputEvent& input) {
    if (!shown() || finished_) return false;
    // Comes before the test for a running press, so a resize is never queued behind one.
    if (std::holds_alternative<ResizeEvent>(input)) {
        screen_->follow(input);
        return true;
    }
    if (pressingButton() != nullptr) {
        pending_.push_back(input);
        return true;
    }
    const Alive alive = alive_;
    const Busy busy(*this);
    try {
        const bool used = dispatch(input);
        if (!*alive) return used;
        // Started before redraw(), so the pressed look shows in the same drawing.
        startRequestedPress();
        redraw();
        settle();
        return used;
    } catch (...) {
        if (*alive) hide();
        throw;
    }
}

bool Dialog::dispatch(const InputEvent& input) {
    const TimePoint now = screen_->now();
    // Brings the widgets up to the present first, so that the input meets their current state.
    for (const Held& held : widgets_)
        held.widget->tick(now);
    if (const MouseEvent* mouse = mouseEventOf(input)) return handleMouse(*mouse);
    // Typed text is the focused widget's alone, as a typed key is first.
    if (textInputOf(input) != nullptr) return focus_ && widgets_[*focus_].widget->handle(input);
    const std::optional<KeyCode> key = keyOf(input);
    return key && handleKey(*key);
}

std::optional<Dialog::TimePoint> Dialog::nextDeadline() const {
    std::optional<TimePoint> next;
    for (const Held& held : widgets_) {
        const std::optional<TimePoint> due = held.widget->nextDeadline();
        if (due && (!next || *due < *next)) next = due;
    }
    return next;
}

void Dialog::tick(TimePoint now) {
    if (!shown()) return;
    const Alive alive = alive_;
    const Busy busy(*this);
    try {
        for (const Held& held : widgets_)
            held.widget->tick(now);
        // At most one press plays at a time, so one search finds the finished one. pressed()
        // returns false when the dialog is gone, and then no member may be touched.
        if (Button* done = findButton([](Button& b) { return b.takeFinishedPress(); })) {
            if (!pressed(*done)) return;
        }
        handlePending();
        if (!*alive) return;
        redraw();
        settle();
    } catch (...) {
        if (*alive) hide();
        throw;
    }
}

// Input that came while a press played, in its order, until another press
// starts or the dialog ends.
void Dialog::handlePending() {
    const Alive alive = alive_;
    while (*alive && shown() && !finished_ && !closeRequest_ && !pending_.empty() &&
           pressingButton() == nullptr) {
        // Copied before it is popped, as dispatch() may change the queue.
        const InputEvent input = pending_.front();
        pending_.pop_front();
        dispatch(input);
        if (*alive) startRequestedPress();
    }
}

// Tab is the dialog's own and never reaches a widget. Everything else goes to the focused widget
// first, so Enter on a focused button presses that one and not the default; only keys left unused
// act as Enter or Esc for the dialog.
bool Dialog::handleKey(KeyCode key) {
    if (key == keys::TAB || key == keys::SHIFT_TAB) {
        moveFocus(key == keys::TAB ? 1 : -1);
        return true;
    }
    if (focus_ && widgets_[*focus_].widget->handle(key)) return true;
    if (keyCharacter(key) == keys::ENTER_CHARACTER) {
        if (Button* button = defaultButton()) {
            press(*button);
            return true;
        }
        return false;
    }
    if (keyCharacter(key) == keys::ESC_CHARACTER) {
        close(nullptr);
        return true;
    }
    return false;
}

// Mouse events come in screen cells; widgets have them in the layer's.
bool Dialog::handleMouse(const MouseEvent& mouse) {
    // Cancels wherever the click lands, even outside the window.
    if (mouse.kind == MouseEvent::Kind::RightClick) {
        close(nullptr);
        return true;
    }
    // With the window at column 20, row 5, a click at 25, 7 becomes 5, 2.
    const MouseEvent inLayer{mouse.kind, mouse.column - rect_->column, mouse.row - rect_->row};
    if (!interior().contains({inLayer.column, inLayer.row})) return false;
    Widget* widget = widgetAt({inLayer.column, inLayer.row});
    if (widget == nullptr) return false;
    // The focus moves before the widget gets the click, so it handles it already focused.
    if (mouse.kind == MouseEvent::Kind::LeftClick && widget->focusable()) focus(*widget);
    return widget->handle(inLayer);
}

Widget* Dialog::widgetAt(Point cell) const {
    // Searched from the back: where widgets overlap, the one added last is drawn on top and gets
    // the click.
    for (auto held = widgets_.rbegin(); held != widgets_.rend(); ++held) {
        if (held->widget->bounds().contains(cell)) return held->widget.get();
    }
    return nullptr;
}

Button* Dialog::findButton(const std::function<bool(Button&)>& test) const {
    for (const Held& held : widgets_) {
        auto* button = dynamic_cast<Button*>(held.widget.get());
        // Stops at the first match. A test that takes a flag therefore clears that button's flag
        // alone and leaves those of later buttons.
        if (button != nullptr && test(*button)) return button;
    }
    return nullptr;
}

// A button marked as default wins; failing that, the first one with the Accept role.
Button* Dialog::defaultButton() const {
    if (Button* button = findButton([](Button& b) { return b.isDefault(); })) return button;
    return findButton([](Button& b) { return b.role() == ButtonRole::Accept; });
}

Button* Dialog::pressingButton() const {
    return findButton([](Button& b) { return b.pressing(); });
}

void Dialog::startRequestedPress() {
    if (Button* button = findButton([](Button& b) { return b.takePressRequest(); })) press(*button);
}

void Dialog::press(Button& button) {
    // Ignored while another press plays. The command does not run here but from tick(), once the
    // release look has ended.
    if (!shown() || finished_ || pressingButton() != nullptr) return;
    button.startPress(screen_->now(), options_.theme.pressedLook, options_.theme.releasedLook);
}

// The command runs first and may do anything to the dialog; what the role
// then asks is done only if the dialog is still there and still open.
bool Dialog::pressed(Button& button) {
    // Role and command are copied out first, as the command may destroy the dialog and this button
    // with it. The result is false only when the dialog is gone.
    const ButtonRole role = button.role();
    const std::function<void()> command = button.command();
    if (command && !callOut(command)) return false;
    if (finished_ || closeRequest_ || !shown()) return true;
    switch (role) {
        case ButtonRole::Command:
            return true;
        case ButtonRole::Cancel:
            close(nullptr);
            return true;
        case ButtonRole::Accept: {
            bool accepted = true;
            if (acceptCheck_) {
                const std::function<bool()> check = acceptCheck_;
                if (!callOut([&] { accepted = check(); })) return false;
            }
            if (!accepted || finished_ || closeRequest_ || !shown()) return true;
            // The command or the check may have removed the button; the dialog then closes with
            // null instead of a pointer to a removed widget.
            close(indexOf(button) ? &button : nullptr);
            return true;
        }
    }
    return true;
}

// Input that waited behind a press goes back to the screen first: a box the
// code runs modally reads it, in the order it came.
bool Dialog::callOut(const std::function<void()>& code) {
    const Alive alive = alive_;
    handBackPending();
    try {
        code();
    } catch (...) {
        if (*alive) hide();
        throw;
    }
    return *alive;
}

// Inside one of its calls the dialog only notes the close: the code that
// called it, a widget's or a command, may still be running.
void Dialog::close(const Button* result) {
    // The first close wins; later ones are ignored.
    if (finished_ || closeRequest_) return;
    if (busy_ > 0) {
        // The optional holds a pointer that may itself be null, so a noted cancel differs from no
        // request at all.
        closeRequest_ = result;
        return;
    }
    finish(result);
}

// The last thing handle() and tick() do: a close noted meanwhile happens now,
// and its onClose may destroy the dialog.
void Dialog::settle() {
    // The calling handle() or tick() counts as one. More than one means an outer call is still
    // running, and the close is left for that call to carry out.
    if (!closeRequest_ || busy_ > 1) return;
    const Button* result = *closeRequest_;
    closeRequest_.reset();
    finish(result);
}

void Dialog::handBackPending() {
    if (pending_.empty()) return;
    screen_->unread(std::move(pending_));
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
}

// Input still waiting is the next reader's, as if the dialog had never read it.
void Dialog::finish(const Button* result) {
    finished_ = true;
    result_ = result;
    handBackPending();
    hide();
    if (onClose_) {
        // Copied, because the callback may destroy the dialog and onClose_ with it. It runs last,
        // when the dialog is already hidden and its result set, and no member is used after it.
        const std::function<void(const Button*)> closed = onClose_;
        closed(result);
    }
}

// Throws std::invalid_argument for a widget that is not in the dialog or takes no focus.
void Dialog::focus(const Widget& widget) {
    const std::optional<std::size_t> index = indexOf(widget);
    if (!index) throw std::invalid_argument("the widget to focus is not in this dialog");
    if (!widget.focusable()) throw std::invalid_argument("the widget to focus takes no focus");
    focusAt(*index);
}

void Dialog::focusAt(std::size_t index) {
    if (focus_ && *focus_ < widgets_.size()) widgets_[*focus_].widget->setFocused(false);
    focus_ = index;
    widgets_[index].widget->setFocused(true);
}

const Widget* Dialog::focusedWidget() const {
    return focus_ ? widgets_[*focus_].widget.get() : nullptr;
}

void Dialog::moveFocus(int step) {
    if (!focus_ || widgets_.empty()) return;
    const auto count = static_cast<long>(widgets_.size());
    long index = static_cast<long>(*focus_);
    // As many steps as there are widgets, so the last try is the starting one: a sole focusable
    // widget keeps the focus, and with none nothing changes.
    for (long tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: from 0 with step -1 among 3, (-1 + 3) % 3 = 2, the last widget.
        index = ((index + step) % count + count) % count;
        if (widgets_[static_cast<std::size_t>(index)].widget->focusable()) {
            focusAt(static_cast<std::size_t>(index));
            return;
        }
    }
}

}  // namespace tui::ui
