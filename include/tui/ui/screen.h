// The screen a program of the modern layer draws on: the Display it shows on
// (the terminal, the headless console, a web page) and the stack of layers
// composed onto it, the program's own base surface at the bottom and a layer
// for every dialog, box and pull-down that is open above it.
//
// The program draws on base() whenever it likes, also while dialogs are open;
// present() composes the layers and shows the result (the display sends only
// what changed). A resize reaches the program as a ResizeEvent; handing it to
// follow() (waitForInput does this itself) resizes the base and has every
// open dialog lay itself out again for the new size.
//
//   tui::ui::Screen screen(display);
//   paintDesktop(screen.base());
//   ui::Dialog dialog(screen, {.title = "Clock"});
//   ...
//   dialog.show();
//   while (!dialog.finished()) {
//       if (auto input = screen.waitForInput(dialog.nextDeadline())) dialog.handle(*input);
//       dialog.tick(screen.now());
//   }
//
// Modal helpers (Dialog::run, the boxes' run) loop in the same way, and on
// every turn call the background work the program set (the application's
// timers), so that a clock keeps ticking under a modal dialog.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include <tui/input_event.h>
#include <tui/screen/display.h>
#include <tui/screen/layers.h>
#include <tui/screen/surface.h>
#include <tui/ui/geometry.h>

namespace tui::ui {

class Screen {
  public:
    using Clock = screen::Display::Clock;
    using TimePoint = Clock::time_point;
    using LayerId = screen::LayerStack::Id;
    using WatchId = std::uint64_t;
    // Work that goes on beside a modal helper: called with the time now on
    // every turn of its loop, it returns when it next needs calling (none:
    // at the next input).
    using Background = std::function<std::optional<TimePoint>(TimePoint now)>;

    // The base surface takes the display's size, blank in that style.
    explicit Screen(screen::Display& display, screen::Style blank = {});
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Size size() const { return layers_.size(); }
    Rect bounds() const { return {0, 0, size().width, size().height}; }
    screen::Display& display() { return *display_; }
    TimePoint now() const { return display_->now(); }

    // The program's own surface, beneath every layer.
    screen::Surface& base() { return layers_.base(); }
    const screen::LayerStack& layers() const { return layers_; }

    // A new layer on top and its surface (see screen::LayerStack); the owner
    // removes it when it closes.
    LayerId addLayer(const Rect& area, std::optional<screen::Shadow> shadow = std::nullopt);
    void removeLayer(LayerId layer);
    void moveLayer(LayerId layer, const Rect& area);
    void raiseLayer(LayerId layer);
    screen::Surface& surfaceOf(LayerId layer) { return layers_.surfaceOf(layer); }
    const Rect& areaOf(LayerId layer) const { return layers_.areaOf(layer); }
    bool isTop(LayerId layer) const { return layers_.top() == layer; }

    // Where the hardware cursor shows while that layer is on top (a point of
    // the layer's surface; none hides it), or while only the base shows.
    void setCursor(LayerId layer, std::optional<Point> cursor);
    void setBaseCursor(std::optional<Point> cursor) { baseCursor_ = cursor; }
    // The cursor as present() shows it, in screen cells.
    std::optional<Point> cursor() const;

    // Composes the layers and shows them with the cursor.
    void present();
    // The screen as it shows now (what present() hands the display).
    const screen::Surface& composed();

    // A new size: the base takes it, then every watcher is called with it
    // (the open dialogs lay themselves out again). Sizes are cut to 1 x 1 at
    // the least.
    void resize(Size size);
    // Follows a resize event (to the display's size); other input is left.
    void follow(const InputEvent& input);
    WatchId watchResize(std::function<void(Size)> onResize);
    void unwatchResize(WatchId watch);

    void setBackground(Background background) { background_ = std::move(background); }
    // One turn of a modal loop: runs the background work, presents, then
    // waits for input until the deadline (or the background's, whichever is
    // sooner; none waits for input alone). Input handed back comes first,
    // without a wait. A resize among the input is followed before it is
    // returned. None when the time ran out.
    std::optional<InputEvent> waitForInput(std::optional<TimePoint> deadline);
    // Input that was read but belongs to whoever reads next (a dialog that
    // closed with keys still queued behind a button's press hands them back):
    // they come before any other, in order. A loop that reads the display
    // itself takes them with takeUnread() first.
    void unread(std::deque<InputEvent> inputs);
    std::optional<InputEvent> takeUnread();

  private:
    screen::Display* display_;
    screen::LayerStack layers_;
    screen::Surface composed_;
    std::map<LayerId, std::optional<Point>> cursors_;
    std::optional<Point> baseCursor_;
    std::map<WatchId, std::function<void(Size)>> watchers_;
    WatchId nextWatch_ = 1;
    Background background_;
    std::deque<InputEvent> unread_;
};

}  // namespace tui::ui
