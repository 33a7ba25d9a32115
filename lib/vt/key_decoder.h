// Bytes from a terminal turned into input events: the keys typed, as PC
// BIOS key codes, and the terminal's answers to the questions it was asked.
//
// The decoder is a byte-at-a-time state machine with no clock of its own. A
// lone Esc and the start of an escape sequence begin with the same byte, so
// the reader waits a little (about 25 ms) after an Esc: while waitingForMore()
// says so, it calls timeout() if no byte came within that wait.
//
// What becomes a key:
// - Enter (CR, and LF too), Backspace (DEL and BS), Tab, Esc, printable ASCII
//   and the other control characters, with their US-layout scan codes;
// - the arrows, Home, End, PgUp, PgDn, Ins, Del and F1 to F12 in their CSI and
//   SS3 forms (xterm, VT220, rxvt, the Linux console's ESC [ [ A to E), with
//   or without modifier parameters: Ctrl+Up is decoded as Up;
// - a UTF-8 character that code page 437 has, as that code with scan code 0;
//   any other (李, ø, an emoji and its modifier, ☺ whose code is a control
//   as a key) gives no key, or for the modern layer (setModernInput) text,
//   run together with the text decoded just before it into one TextInput;
//   C1 controls are never text;
//   on a terminal in an 8-bit character set (setEightBitCharacters), a byte
//   from 0xA0 up as its character in that set, where code page 437 has it; the
//   glyphs of the codes below 32 (such as the arrow of 27) give no key, so
//   that no typed character acts as Esc, Enter, Backspace or Tab;
// - Alt+key (Esc, then the key's byte): the key alone, or for a letter the
//   PC's Alt+letter key for the modern layer. A second
//   Esc, though, ends the first one as a lone Esc, so Esc typed twice ahead
//   stays two keys.
// What becomes an answer:
// - a cursor position report, ESC [ row ; column R, while one is expected
//   (see expectCursorReport); otherwise the same bytes are a key or nothing;
// - a primary device attributes answer, ESC [ ? ... c, at any time: no key
//   looks like it.
// What becomes a mouse report: the SGR form, ESC [ < b ; x ; y M for a press
// and m for a release, of the left, middle or right button or a wheel step,
// on a cell of the screen (setScreenSize); with a modifier held it counts the same.
// Everything else is swallowed whole: other CSI, SS3, OSC, DCS, SOS, PM and APC
// sequences, mouse reports in the older forms, of motion, of other buttons or
// beyond the screen, bracketed paste markers (the pasted text itself
// comes through as typed keys), invalid UTF-8 and, but for the modern layer,
// characters outside code page 437. A control sequence interrupted by a control character or a
// non-ASCII byte is dropped and that byte decoded afresh; a string ends at BEL or ST and is
// cancelled by CAN or SUB. However long a sequence or a string is, it is read to its end and
// dropped whole, keeping no more than its first three parameters; the reader's timeout ends one
// that stops coming.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>

#include <tui/console.h>
#include <tui/input_event.h>
#include <tui/keys.h>

#include "vt/stand_ins.h"

namespace tui::terminal {

// Where the terminal says its cursor is, counted from 1 (the answer to
// CSI 6 n).
struct CursorReport {
    int row;
    int column;
    bool operator==(const CursorReport&) const = default;
};

// The terminal answered a primary device attributes request (CSI c). What
// it claims to be does not matter here, only that it answered: it answers
// the questions asked before it first.
struct DeviceAttributes {
    bool operator==(const DeviceAttributes&) const = default;
};

// A mouse button went down or up, or the wheel turned, over a cell.
struct MouseReport {
    enum class Button : std::uint8_t { Left, Middle, Right, WheelUp, WheelDown };
    Button button;
    bool pressed;  // a wheel step is always a press
    // The cell, 0-based, on the 80 x 25 screen.
    int column;
    int row;
    bool operator==(const MouseReport&) const = default;
};

// One thing that came from the terminal, in the order it came.
using TerminalEvent =
    std::variant<KeyCode, CursorReport, DeviceAttributes, MouseReport, tui::TextInput>;
using EventQueue = std::deque<TerminalEvent>;

class KeyDecoder {
  public:
    // Takes one byte from the terminal; appends the events it completes to out.
    void feed(std::uint8_t byte, EventQueue& out);

    // True while the bytes so far are the start of something longer: the
    // reader should wait briefly for the next byte and call timeout() if none.
    bool waitingForMore() const { return state_ != State::Ground; }

    // No byte came within the wait: a pending lone Esc becomes the Esc key,
    // with Alt keys a pending ESC O, P or X that Alt key, and any cut
    // sequence or UTF-8 character is dropped.
    void timeout(EventQueue& out);

    // One more cursor position report (ESC [ row ; column R) was asked for:
    // the next one is decoded as a report rather than as a key, since in row
    // 1 it reads as Shift+F3 and the like.
    void expectCursorReport() { ++cursorReportsExpected_; }
    // The questions are closed (their device attributes answer came, or the
    // caller stopped waiting): a report still to come is no longer one.
    void stopExpectingCursorReports() { cursorReportsExpected_ = 0; }

    // The terminal sends the characters of this 8-bit set (see stand_ins.h)
    // rather than UTF-8; its bytes from 0x80 to 0x9F are controls.
    void setEightBitCharacters(const EightBitCharacters& characters);
    // The screen the mouse is reported on: the classic 80 x 25 unless the
    // program draws on another size.
    // The input of the modern layer rather than the classic programs': Esc
    // and a letter is Alt with that letter (altKey), as its menu bar wants,
    // and a character code page 437 has no key for is text.
    void setModernInput(bool modern) { modern_ = modern; }
    void setScreenSize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
    }

  private:
    enum class State {
        Ground,
        Escape,           // after ESC
        ControlSequence,  // ESC [ or ESC O, collecting parameters
        LinuxFunction,    // ESC [ [: one letter follows
        MouseReport,      // ESC [ M: three raw bytes follow
        String,           // OSC, DCS, SOS, PM, APC: until BEL or ESC backslash
        StringEscape,     // ESC inside a string
        Utf8,             // inside a multi-byte UTF-8 character
    };

    void feedGround(std::uint8_t byte, EventQueue& out);
    void feedEscape(std::uint8_t byte, EventQueue& out);
    void feedControlSequence(std::uint8_t byte, EventQueue& out);
    void feedLinuxFunction(std::uint8_t byte, EventQueue& out);
    void feedMouseReport();
    void feedString(std::uint8_t byte);
    void feedStringEscape(std::uint8_t byte, EventQueue& out);
    void feedUtf8(std::uint8_t byte, EventQueue& out);

    void pushEightBit(std::uint8_t byte, EventQueue& out);
    void pushCharacter(char32_t codePoint, EventQueue& out);
    static void pushText(char32_t codePoint, EventQueue& out);
    void startUtf8(std::uint8_t leadByte);
    void startControlSequence(bool singleShift);
    void collectParameter(std::uint8_t byte);
    void finishControlSequence(std::uint8_t finalByte, EventQueue& out);
    bool isExpectedCursorReport(std::uint8_t finalByte) const;
    bool isDeviceAttributes(std::uint8_t finalByte) const;
    bool isMouseReport(std::uint8_t finalByte) const;
    int columns_ = SCREEN_COLUMNS;
    int rows_ = SCREEN_ROWS;
    std::optional<MouseReport> mouseReport(std::uint8_t finalByte) const;
    KeyCode controlSequenceKey(std::uint8_t finalByte) const;
    // Drops the current sequence and decodes the byte that interrupted it.
    void restartWith(std::uint8_t byte, EventQueue& out);

    State state_ = State::Ground;

    // The control sequence being collected: ESC O (single shift) or ESC [.
    bool singleShift_ = false;
    bool malformed_ = false;  // private marker, intermediate or stray byte
    // The private marker right after ESC [ ('?' opens a device's answer, '<'
    // a mouse report); 0 for none, and again after an intermediate byte or
    // a second marker.
    std::uint8_t marker_ = 0;
    int parameterCount_ = 0;  // parameters begun so far
    // The first three parameters, 0 when left out; later ones are not kept.
    std::array<int, 3> parameters_{};
    int sequenceLength_ = 0;  // counted up to 2
    int cursorReportsExpected_ = 0;
    bool eightBit_ = false;
    bool modern_ = false;
    // The letter of ESC O, ESC P or ESC X while nothing came after it: Alt
    // with that letter if nothing does.
    std::uint8_t altLetterWaiting_ = 0;
    // The code of each byte from 0x80 up in the 8-bit set; 0 for none.
    std::array<std::uint8_t, 128> upperHalfCodes_{};

    int mouseBytesLeft_ = 0;

    char32_t codePoint_ = 0;
    int utf8BytesLeft_ = 0;
    char32_t utf8Minimum_ = 0;  // smaller values are overlong encodings
};

}  // namespace tui::terminal
