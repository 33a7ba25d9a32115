#include "input_queue.h"

#include <variant>

namespace tui::terminal {

void InputQueue::receive(std::string_view bytes, Clock::time_point now) {
    for (const char byte : bytes)
        decoder_.feed(static_cast<std::uint8_t>(byte), decoded_);
    sortDecoded();
    lastByte_ = now;
}

std::optional<InputQueue::Clock::time_point> InputQueue::sequenceDeadline() const {
    if (!decoder_.waitingForMore() || !lastByte_) return std::nullopt;
    return *lastByte_ + ESC_WAIT;
}

void InputQueue::expire(Clock::time_point now) {
    const std::optional<Clock::time_point> deadline = sequenceDeadline();
    if (!deadline || now < *deadline) return;
    decoder_.timeout(decoded_);
    sortDecoded();
}

std::optional<KeyCode> InputQueue::pop() {
    if (keys_.empty()) return std::nullopt;
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<InputEvent> InputQueue::takeAnswer() {
    if (answers_.empty()) return std::nullopt;
    const InputEvent answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void InputQueue::sortDecoded() {
    for (const InputEvent& event : decoded_) {
        if (const KeyCode* key = std::get_if<KeyCode>(&event)) {
            if (!dropping_) keys_.push_back(*key);
        } else {
            answers_.push_back(event);
        }
    }
    decoded_.clear();
}

}  // namespace tui::terminal
