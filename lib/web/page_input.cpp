#include "web/page_input.h"

#include <algorithm>

namespace tui::web {

namespace {

constexpr char CTRL_C = '\x03';

std::optional<std::chrono::milliseconds> timeUntil(
    std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) return std::nullopt;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds{0});
}

std::optional<std::chrono::steady_clock::time_point> earliest(
    std::optional<std::chrono::steady_clock::time_point> a,
    std::optional<std::chrono::steady_clock::time_point> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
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
    const std::optional<Clock::time_point> wake = earliest(deadline, queue_.sequenceDeadline());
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
