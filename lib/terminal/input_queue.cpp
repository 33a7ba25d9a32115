/*
 * Turns terminal bytes into keys and other events. receive() and expire() drive the decoder, and
 * sortDecoded() then parts what it produced into a queue of keys and one of answers, which pop()
 * and takeAnswer() empty from the front. An unfinished sequence stays in the decoder until
 * expire() is called at or after sequenceDeadline().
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
    errno = 0;
    const long milliseconds = std::strtol(escdelay, &end, 10);
    // strtol alone would skip leading blanks and accept a sign, hence the digit check: "50" gives
    // 50 ms and "0" no wait, while "+50", " 50", "50ms" and "60001" give ESC_WAIT.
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
    lastByte_ = now;
}

std::optional<InputQueue::Clock::time_point> InputQueue::sequenceDeadline() const {
    if (!decoder_.waitingForMore() || !lastByte_) return std::nullopt;
    return *lastByte_ + escWait_;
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
            // Dropping affects keys alone: an answer decoded meanwhile is still queued.
            if (!dropping_) keys_.push_back(*key);
        } else {
            answers_.push_back(event);
        }
    }
    decoded_.clear();
}

}  // namespace tui::terminal
