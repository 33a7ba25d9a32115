/*
 * Runs incoming bytes through the decoder into a scratch queue, then sorts the decoded events into
 * program input and terminal answers, with mouse reports first paired into clicks. Both receive()
 * and expire() end with that sort, so the scratch queue is empty between calls, and text is joined
 * into one event only within one receive(). No clock is read here: the caller passes the time in,
 * and calls expire() once sequenceDeadline() has come.
 */
#include "input_queue.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <variant>

namespace tui::terminal {

namespace {

// A minute is beyond any link's delay; longer values are taken as typing errors.
constexpr long LONGEST_ESC_WAIT_MS = 60000;

}  // namespace

std::chrono::milliseconds escWaitFor(const char* escdelay) {
    if (escdelay == nullptr || *escdelay == '\0') return InputQueue::ESC_WAIT;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good value.
    errno = 0;
    const long milliseconds = std::strtol(escdelay, &end, 10);
    // "0" and "60000" are accepted; "50ms" stops strtol before the end, and the digit test turns
    // away the leading blanks and "+" that strtol would skip.
    if (*end != '\0' || errno != 0 || milliseconds < 0 || milliseconds > LONGEST_ESC_WAIT_MS ||
        !std::isdigit(static_cast<unsigned char>(*escdelay))) {
        return InputQueue::ESC_WAIT;
    }
    return std::chrono::milliseconds(milliseconds);
}

void InputQueue::receive(std::string_view bytes, Clock::time_point now) {
    for (const char byte : bytes)
        decoder_.feed(static_cast<std::uint8_t>(byte), decoded_);
    sortDecoded();
    // The wait counts from the latest bytes: with 25 ms, arrivals at 0 and 20 put the deadline at
    // 45.
    lastByte_ = now;
}

std::optional<InputQueue::Clock::time_point> InputQueue::sequenceDeadline() const {
    if (!decoder_.waitingForMore() || !lastByte_) return std::nullopt;
    return *lastByte_ + escWait_;
}

void InputQueue::expire(Clock::time_point now) {
    const std::optional<Clock::time_point> deadline = sequenceDeadline();
    // A call exactly at the deadline already expires the sequence; an earlier one changes nothing.
    if (!deadline || now < *deadline) return;
    decoder_.timeout(decoded_);
    sortDecoded();
}

std::optional<tui::InputEvent> InputQueue::pop() {
    if (inputs_.empty()) return std::nullopt;
    const tui::InputEvent input = inputs_.front();
    inputs_.pop_front();
    return input;
}

std::optional<TerminalEvent> InputQueue::takeAnswer() {
    if (answers_.empty()) return std::nullopt;
    const TerminalEvent answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void InputQueue::sortDecoded() {
    for (const TerminalEvent& event : decoded_) {
        if (const KeyCode* key = std::get_if<KeyCode>(&event)) {
            if (!dropping_) inputs_.push_back(*key);
        } else if (const auto* text = std::get_if<tui::TextInput>(&event)) {
            if (!dropping_) inputs_.push_back(*text);
        } else if (const MouseReport* report = std::get_if<MouseReport>(&event)) {
            takeMouseReport(*report);
        } else {
            answers_.push_back(event);
        }
    }
    // Without this the next sort would queue the same events again.
    decoded_.clear();
}

namespace {

using Button = MouseReport::Button;
using Kind = tui::MouseEvent::Kind;

tui::MouseEvent eventAt(Kind kind, const MouseReport& report) {
    return tui::MouseEvent{kind, report.column, report.row};
}

}  // namespace

// What is dropped cannot start a click either: a button let go after the
// window has grown again clicks nothing.
void InputQueue::takeMouseReport(const MouseReport& report) {
    if (dropping_) {
        press_.reset();
        return;
    }
    switch (report.button) {
        case Button::WheelUp:
            inputs_.push_back(eventAt(Kind::WheelUp, report));
            return;
        case Button::WheelDown:
            inputs_.push_back(eventAt(Kind::WheelDown, report));
            return;
        case Button::Middle:
            return;
        case Button::Left:
        case Button::Right:
            break;
    }
    if (report.pressed) {
        // Only the latest press is kept: left down, right down, left up gives no click, and
        // neither does right up after it.
        press_ = report;
        return;
    }
    const bool released = press_ && press_->button == report.button &&
                          press_->column == report.column && press_->row == report.row;
    press_.reset();
    if (released) {
        inputs_.push_back(
            eventAt(report.button == Button::Left ? Kind::LeftClick : Kind::RightClick, report));
    }
}

}  // namespace tui::terminal
