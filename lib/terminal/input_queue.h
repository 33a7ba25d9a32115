// The keys typed but not yet read by the program, in the order they were typed.
// Bytes from the terminal are decoded as they arrive, whether the program is
// reading a key or waiting in delayMs, so typing ahead loses nothing.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include <tui/keys.h>

#include "key_decoder.h"

namespace tui::terminal {

class InputQueue {
  public:
    using Clock = std::chrono::steady_clock;

    // How long a lone Esc waits for the rest of a sequence before it counts as
    // the Esc key.
    static constexpr std::chrono::milliseconds ESC_WAIT{25};

    // Decodes bytes that arrived at the given time.
    void receive(std::string_view bytes, Clock::time_point now);
    // When a started sequence must be given up on, if one is waiting.
    std::optional<Clock::time_point> sequenceDeadline() const;
    // Gives up on a started sequence whose wait is over (a lone Esc becomes Esc).
    void expire(Clock::time_point now);
    // The oldest key not yet read.
    std::optional<KeyCode> pop();
    // While dropping, keys are still decoded (a sequence is consumed whole) but
    // thrown away; the keys queued before are kept.
    void setDropping(bool dropping) { dropping_ = dropping; }
    // A cursor position report asked for may still arrive: it is no key.
    void expectCursorReport() { decoder_.expectCursorReport(); }

  private:
    KeyQueue& destination() { return dropping_ ? dropped_ : keys_; }

    KeyDecoder decoder_;
    KeyQueue keys_;
    KeyQueue dropped_;
    std::optional<Clock::time_point> lastByte_;
    bool dropping_ = false;
};

}  // namespace tui::terminal
