#include "web/page_input.h"

#include "vt/wake_time.h"

namespace tui::web {

namespace {

constexpr char CTRL_C = '\x03';

std::optional<std::chrono::milliseconds> timeUntil(vt::WakeTime wake) {
    if (!wake) return std::nullopt;
    return vt::timeUntil(*wake);
}

}  // namespace

tui::InputEvent PageInput::next(const AfterWait& afterWait) {
    for (;;) {
        if (const std::optional<tui::InputEvent> input = queue_.pop()) return *input;
        awaitUntil(std::nullopt);
        if (afterWait) afterWait();
    }
}

// Once the time has run out the page is asked once more, without waiting,
// for what has come.
std::optional<tui::InputEvent> PageInput::nextWithin(std::chrono::milliseconds limit,
                                                     const AfterWait& afterWait) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool lastLook = false;
    for (;;) {
        if (const std::optional<tui::InputEvent> input = queue_.pop()) return input;
        if (lastLook) return std::nullopt;
        lastLook = Clock::now() >= deadline;
        awaitUntil(deadline);
        if (afterWait) afterWait();
    }
}

// A lone Esc is told from the start of a sequence by the wait for more, as on
// a terminal.
void PageInput::awaitUntil(std::optional<Clock::time_point> deadline) {
    const std::optional<Clock::time_point> wake = vt::earliest(deadline, queue_.sequenceDeadline());
    take(page_.awaitInput(timeUntil(wake)));
    queue_.expire(Clock::now());
}

void PageInput::awaitFrame() {
    take(page_.awaitFrame());
    queue_.expire(Clock::now());
}

// Ctrl-C ends the program wherever it comes, as the terminal's line
// discipline makes it a signal wherever it is typed.
void PageInput::take(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.find(CTRL_C) != std::string_view::npos) throw Interrupted();
    queue_.receive(bytes, Clock::now());
}

}  // namespace tui::web
