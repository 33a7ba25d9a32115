// Where a program of the modern layer shows its surface and reads its input:
// the terminal, the headless console of the tests, or a web page. A display
// has the outside world's real size; a resize reaches the program as a
// ResizeEvent among its input, after which size() tells the new size.
//
// The classic console (<tui/console.h>) is a view of the top-left 80 x 25
// cells of the same screen; a program uses one or the other.
#pragma once

#include <chrono>
#include <optional>

#include <tui/input_event.h>
#include <tui/screen/geometry.h>
#include <tui/screen/surface.h>

namespace tui::screen {

class Display {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~Display() = default;

    // The screen's size now.
    virtual Size size() const = 0;
    // Shows the surface: only what changed since the last call is sent. The
    // hardware cursor shows on that cell, or is hidden for none.
    virtual void present(const Surface& surface, std::optional<Point> cursor) = 0;
    // Waits for a key, a mouse event or a resize and returns it.
    virtual InputEvent nextInput() = 0;
    // The same, waiting at most that long: none once the time has run out; a
    // limit of 0 only looks.
    virtual std::optional<InputEvent> nextInputWithin(std::chrono::milliseconds limit) = 0;
    // The time the display's waits are measured in (the headless console's
    // is virtual, so that timers are tested without waiting).
    virtual Clock::time_point now() const = 0;
};

}  // namespace tui::screen
