#include "web/web_console.h"

#include <algorithm>
#include <chrono>

#include "vt/escapes.h"

namespace tui::web {

namespace {

constexpr char CTRL_C = '\x03';

// What xterm.js answers to the questions a terminal is asked at start.
constexpr terminal::RunCapabilities XTERM_JS_RUNS{
    .repeat = true, .eraseCharacters = true, .eraseLine = true};
constexpr CursorPosition XTERM_JS_CURSOR_HOME{0, 0};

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

WebConsole::WebConsole(Page& page)
    : page_(page), renderer_(terminal::ColourMode::TrueColour, terminal::AmbiguousWidth::Narrow) {
    renderer_.setGlyphSet(terminal::GlyphSet::Unicode);
    renderer_.setRunCapabilities(XTERM_JS_RUNS);
    renderer_.setCursorHome(XTERM_JS_CURSOR_HOME);
    std::string start(terminal::escapes::AUTOWRAP_OFF);
    start += terminal::escapes::MOUSE_REPORTING_ON;
    page_.write(start);
}

WebConsole::~WebConsole() {
    toneOff();
    std::string end(terminal::escapes::MOUSE_REPORTING_OFF);
    end += terminal::escapes::RESET_ATTRIBUTES;
    page_.write(end);
}

tui::InputEvent WebConsole::nextInput() {
    for (;;) {
        if (const std::optional<tui::InputEvent> input = input_.pop()) return *input;
        awaitInputUntil(std::nullopt);
    }
}

// Once the time has run out the page is asked once more, without waiting,
// for what has come.
std::optional<tui::InputEvent> WebConsole::nextInputWithin(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool lastLook = false;
    for (;;) {
        if (const std::optional<tui::InputEvent> input = input_.pop()) return input;
        if (lastLook) return std::nullopt;
        lastLook = Clock::now() >= deadline;
        awaitInputUntil(deadline);
    }
}

void WebConsole::waitMs(std::uint16_t milliseconds) {
    if (milliseconds == 0) {
        take(page_.awaitFrame());
        input_.expire(Clock::now());
        return;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        awaitInputUntil(deadline);
    } while (Clock::now() < deadline);
}

void WebConsole::toneOn(std::uint16_t frequency) {
    page_.toneOn(frequency);
    sounding_ = true;
}

void WebConsole::toneOff() {
    if (sounding_) page_.toneOff();
    sounding_ = false;
}

void WebConsole::present(const ScreenView& view) {
    update_.clear();
    renderer_.render(view, update_);
    if (!update_.empty()) page_.write(update_);
}

// A lone Esc is told from the start of a sequence by the wait for more, as on
// a terminal.
void WebConsole::awaitInputUntil(std::optional<Clock::time_point> deadline) {
    const std::optional<Clock::time_point> wake = earliest(deadline, input_.sequenceDeadline());
    take(page_.awaitInput(timeUntil(wake)));
    input_.expire(Clock::now());
}

// Ctrl-C ends the program wherever it comes, as the terminal's line
// discipline makes it a signal wherever it is typed.
void WebConsole::take(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.find(CTRL_C) != std::string_view::npos) throw Interrupted();
    input_.receive(bytes, Clock::now());
}

}  // namespace tui::web
