/*
 * Keeps a stack of layers over a blank base, composes them into one surface and shows it on the
 * display together with the cursor. waitForInput() drives the cycle: background work, present,
 * then the next input, with inputs put back by unread() served before the display is asked. A
 * resize event changes the layers and tells the watchers before the caller receives it.
 */
#include <algorithm>
#include <vector>

#include <tui/ui/screen.h>

namespace tui::ui {

namespace {

Size atLeastOneCell(Size size) {
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

}  // namespace

Screen::Screen(screen::Display& display, screen::Style blank)
    : display_(&display), layers_(atLeastOneCell(display.size())), composed_(layers_.size()) {
    layers_.base().fill(layers_.base().bounds(), screen::Cell::blank(blank));
}

Screen::LayerId Screen::addLayer(const Rect& area, std::optional<screen::Shadow> shadow) {
    return layers_.push(area, shadow);
}

void Screen::removeLayer(LayerId layer) {
    // Erased even when the layer is already gone from the stack, so removing a layer twice does no
    // harm and leaves no stale cursor.
    cursors_.erase(layer);
    if (layers_.contains(layer)) layers_.remove(layer);
}

void Screen::moveLayer(LayerId layer, const Rect& area) {
    layers_.move(layer, area);
}

void Screen::raiseLayer(LayerId layer) {
    layers_.raise(layer);
}

void Screen::setCursor(LayerId layer, std::optional<Point> cursor) {
    cursors_[layer] = cursor;
}

// The top layer alone decides the cursor; one that set none hides it, and baseCursor_ counts only
// when there are no layers. Layer cursors are relative to the layer: {2, 1} in an area at column
// 10, row 5 gives {12, 6}, hidden if that lies outside the area or the screen.
std::optional<Point> Screen::cursor() const {
    const std::optional<LayerId> top = layers_.top();
    if (!top) return baseCursor_;
    const auto found = cursors_.find(*top);
    if (found == cursors_.end() || !found->second) return std::nullopt;
    const Rect& area = layers_.areaOf(*top);
    const Point cell{area.column + found->second->column, area.row + found->second->row};
    if (!area.contains(cell) || !bounds().contains(cell)) return std::nullopt;
    return cell;
}

const screen::Surface& Screen::composed() {
    layers_.compose(composed_);
    return composed_;
}

void Screen::present() {
    display_->present(composed(), cursor());
}

void Screen::resize(Size size) {
    size = atLeastOneCell(size);
    if (size == this->size()) return;
    layers_.resize(size);
    // A watcher may stop watching (or start another) while being told.
    std::vector<WatchId> watches;
    for (const auto& [watch, onResize] : watchers_)
        watches.push_back(watch);
    for (WatchId watch : watches) {
        const auto found = watchers_.find(watch);
        if (found == watchers_.end()) continue;
        // Copied because a watcher that stops its own watch erases the map's function while it is
        // still running.
        const std::function<void(Size)> onResize = found->second;
        onResize(size);
    }
}

void Screen::follow(const InputEvent& input) {
    if (const auto* resized = std::get_if<ResizeEvent>(&input))
        resize({resized->columns, resized->rows});
}

Screen::WatchId Screen::watchResize(std::function<void(Size)> onResize) {
    const WatchId watch = nextWatch_++;
    watchers_.emplace(watch, std::move(onResize));
    return watch;
}

void Screen::unwatchResize(WatchId watch) {
    watchers_.erase(watch);
}

void Screen::unread(std::deque<InputEvent> inputs) {
    // Goes in front in its own order: a and b put back before a waiting c are read as a, b, c.
    unread_.insert(unread_.begin(), inputs.begin(), inputs.end());
}

std::optional<InputEvent> Screen::takeUnread() {
    if (unread_.empty()) return std::nullopt;
    InputEvent input = unread_.front();
    unread_.pop_front();
    return input;
}

std::optional<InputEvent> Screen::waitForInput(std::optional<TimePoint> deadline) {
    if (background_) {
        const std::optional<TimePoint> backgroundDue = background_(now());
        // The background work can only bring the deadline forward, never put it off.
        if (backgroundDue && (!deadline || *backgroundDue < *deadline)) deadline = backgroundDue;
    }
    present();
    std::optional<InputEvent> input = takeUnread();
    if (input) {
        follow(*input);
        return input;
    }
    if (deadline) {
        // Rounded up so the wait does not end before the deadline: 0.4 ms left waits 1 ms, not 0.
        // A deadline already past gives a negative rest, raised to 0 below.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
        input = display_->nextInputWithin(std::max(left, std::chrono::milliseconds(0)));
    } else {
        input = display_->nextInput();
    }
    if (input) follow(*input);
    return input;
}

}  // namespace tui::ui
