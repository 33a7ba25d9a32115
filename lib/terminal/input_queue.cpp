#include "input_queue.h"

namespace tui::terminal {

void InputQueue::receive(std::string_view bytes, Clock::time_point now) {
    for (const char byte : bytes)
        decoder_.feed(static_cast<std::uint8_t>(byte), destination());
    dropped_.clear();
    lastByte_ = now;
}

std::optional<InputQueue::Clock::time_point> InputQueue::sequenceDeadline() const {
    if (!decoder_.waitingForMore() || !lastByte_) return std::nullopt;
    return *lastByte_ + ESC_WAIT;
}

void InputQueue::expire(Clock::time_point now) {
    const std::optional<Clock::time_point> deadline = sequenceDeadline();
    if (!deadline || now < *deadline) return;
    decoder_.timeout(destination());
    dropped_.clear();
}

std::optional<KeyCode> InputQueue::pop() {
    if (keys_.empty()) return std::nullopt;
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace tui::terminal
