// What the page's terminal sends, as the program reads it: the bytes of keys
// and the mouse decoded as a terminal's are (lib/vt's input queue), waits
// that give control back to the browser until input comes or the time is
// up, and Ctrl-C, which ends the program wherever it comes.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <tui/input_event.h>

#include "vt/input_queue.h"
#include "web/page.h"

namespace tui::web {

// Ctrl-C was typed in the page.
class Interrupted : public std::runtime_error {
  public:
    Interrupted() : std::runtime_error("ended by Ctrl-C") {}
};

class PageInput {
  public:
    using Clock = terminal::InputQueue::Clock;
    // Called after each wait, before the queue is looked at again: where the
    // page's own changes (a new size) become input.
    using AfterWait = std::function<void()>;

    explicit PageInput(Page& page) : page_(page) {}

    // Waits, without using the processor, until a key is typed, the mouse
    // clicked or turned its wheel, or afterWait queued an event; throws
    // Interrupted.
    tui::InputEvent next(const AfterWait& afterWait = {});
    // The same, waiting at most that long: none once the time has run out.
    std::optional<tui::InputEvent> nextWithin(std::chrono::milliseconds limit,
                                              const AfterWait& afterWait = {});
    // Gives control to the browser until the deadline or until input comes
    // (none: until input comes), taking in what came.
    void awaitUntil(std::optional<Clock::time_point> deadline);
    // Gives control to the browser until it has drawn the next frame.
    void awaitFrame();

    terminal::InputQueue& queue() { return queue_; }

  private:
    void take(std::string_view bytes);

    Page& page_;
    terminal::InputQueue queue_;
};

}  // namespace tui::web
