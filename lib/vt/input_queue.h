// What came from the terminal but was not yet taken: the keys and text typed
// and the clicks and wheel steps of the mouse, in the order they came, and apart from
// them the terminal's answers to the questions it was asked. Bytes are decoded as they arrive,
// whether the program is reading a key or waiting in delayMs, so typing ahead loses nothing, and an
// answer never reaches the program as keys.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

#include <tui/input_event.h>
#include <tui/keys.h>

#include "key_decoder.h"

namespace tui::terminal {

// The Esc wait a user has set in ESCDELAY (milliseconds, as for curses
// programs: over a slow link a key's sequence may arrive split); ESC_WAIT
// where it is unset or not a number of milliseconds. Takes the variable's
// value, nullptr for none.
std::chrono::milliseconds escWaitFor(const char* escdelay);

class InputQueue {
  public:
    using Clock = std::chrono::steady_clock;

    // How long a lone Esc waits for the rest of a sequence before it counts as
    // the Esc key, unless ESCDELAY says otherwise.
    static constexpr std::chrono::milliseconds ESC_WAIT{25};

    explicit InputQueue(std::chrono::milliseconds escWait = ESC_WAIT) : escWait_(escWait) {}

    // Decodes bytes that arrived at the given time.
    void receive(std::string_view bytes, Clock::time_point now);
    // When a started sequence must be given up on, if one is waiting.
    std::optional<Clock::time_point> sequenceDeadline() const;
    // Gives up on a started sequence whose wait is over (a lone Esc becomes Esc).
    void expire(Clock::time_point now);
    // The oldest key or mouse event not yet read. A click is a press and a
    // release of the left or right button on one cell; a press alone, or a
    // release elsewhere, is none.
    std::optional<tui::InputEvent> pop();
    // The oldest answer from the terminal not yet taken (a cursor report or
    // a device attributes answer).
    std::optional<TerminalEvent> takeAnswer();
    // While dropping, keys are still decoded (a sequence is consumed whole) but
    // thrown away; the keys queued before are kept, and answers still count.
    void setDropping(bool dropping) { dropping_ = dropping; }
    // A cursor position report was asked for: it is no key.
    void expectCursorReport() { decoder_.expectCursorReport(); }
    // The questions are over; a cursor report still to come may be a key.
    void stopExpectingCursorReports() { decoder_.stopExpectingCursorReports(); }
    // The terminal sends the characters of an 8-bit set rather than UTF-8.
    void setEightBitCharacters(const EightBitCharacters& characters) {
        decoder_.setEightBitCharacters(characters);
    }

    // The modern layer's input (see KeyDecoder::setModernInput).
    void setModernInput(bool modern) { decoder_.setModernInput(modern); }
    // The screen the mouse is reported on (see KeyDecoder::setScreenSize).
    void setScreenSize(int columns, int rows) { decoder_.setScreenSize(columns, rows); }
    // An event of the program's own making, after those before it: the
    // screen's new size, say.
    void push(const tui::InputEvent& event) { inputs_.push_back(event); }

  private:
    void sortDecoded();
    void takeMouseReport(const MouseReport& report);

    std::chrono::milliseconds escWait_;
    KeyDecoder decoder_;
    EventQueue decoded_;
    std::deque<tui::InputEvent> inputs_;
    // The left or right button's press that a release on its cell makes a click.
    std::optional<MouseReport> press_;
    EventQueue answers_;
    std::optional<Clock::time_point> lastByte_;
    bool dropping_ = false;
};

}  // namespace tui::terminal
