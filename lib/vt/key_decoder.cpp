#include "vt/key_decoder.h"

#include <algorithm>
#include <string>

#include <tui/console.h>
#include <tui/cp437.h>

namespace tui::terminal {
namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t BEL = 0x07;

constexpr std::uint8_t CAN = 0x18;
constexpr std::uint8_t SUB = 0x1A;
// Parameters beyond any key number are kept at this value, safe from overflow.
constexpr int PARAMETER_CEILING = 10000;
// A sequence's length is counted no further: only whether a byte is its first
// matters.
constexpr int SEQUENCE_LENGTH_CEILING = 2;
// The code page's first 32 codes are glyphs on the screen but controls as
// keys (Enter, Esc, Backspace, Tab): typed as characters they are neither.
constexpr std::uint8_t FIRST_TYPED_CODE = 32;

KeyCode asciiKey(std::uint8_t byte) {
    switch (byte) {
        case 0:
            return 0;  // Ctrl+Space: the PC has no such key
        case '\n':
            return keys::ENTER;
        case 0x7F:
            return keys::BACKSPACE;
        default:
            return keyForCharacter(byte);
    }
}

KeyCode functionKey(int number) {
    if (number <= 10) return makeKey(static_cast<std::uint8_t>(0x3B + number - 1), 0);
    return number == 11 ? keys::F11 : keys::F12;
}

// ESC [ n ~, the VT220 editing and function keys.
KeyCode tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return keys::HOME;
        case 2:
            return keys::INSERT;
        case 3:
            return keys::DELETE;
        case 4:
        case 8:
            return keys::END;
        case 5:
            return keys::PAGE_UP;
        case 6:
            return keys::PAGE_DOWN;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return functionKey(number - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return functionKey(number - 11);
        case 23:
        case 24:
            return functionKey(number - 12);
        default:
            return 0;
    }
}

// The final letter of ESC [ x or ESC O x.
KeyCode letterKey(std::uint8_t letter) {
    switch (letter) {
        case 'A':
            return keys::UP;
        case 'B':
            return keys::DOWN;
        case 'C':
            return keys::RIGHT;
        case 'D':
            return keys::LEFT;
        case 'H':
            return keys::HOME;
        case 'F':
            return keys::END;
        case 'P':
            return functionKey(1);
        case 'Q':
            return functionKey(2);
        case 'R':
            return functionKey(3);
        case 'S':
            return functionKey(4);
        case 'Z':
            return keys::SHIFT_TAB;
        default:
            return 0;
    }
}

bool startsString(std::uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

void push(KeyCode key, EventQueue& out) {
    if (key != 0) out.emplace_back(key);
}

bool isLetter(std::uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// A code point the decoder has found well formed.
void appendUtf8(char32_t codePoint, std::string& out) {
    const auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x800) {
        byte(0xC0 | codePoint >> 6);
    } else if (codePoint < 0x10000) {
        byte(0xE0 | codePoint >> 12);
        byte(0x80 | (codePoint >> 6 & 0x3F));
    } else {
        byte(0xF0 | codePoint >> 18);
        byte(0x80 | (codePoint >> 12 & 0x3F));
        byte(0x80 | (codePoint >> 6 & 0x3F));
    }
    byte(0x80 | (codePoint & 0x3F));
}

}  // namespace

void KeyDecoder::feed(std::uint8_t byte, EventQueue& out) {
    altLetterWaiting_ = 0;  // whatever it started goes on
    switch (state_) {
        case State::Ground:
            feedGround(byte, out);
            break;
        case State::Escape:
            feedEscape(byte, out);
            break;
        case State::ControlSequence:
            feedControlSequence(byte, out);
            break;
        case State::LinuxFunction:
            feedLinuxFunction(byte, out);
            break;
        case State::MouseReport:
            feedMouseReport();
            break;
        case State::String:
            feedString(byte);
            break;
        case State::StringEscape:
            feedStringEscape(byte, out);
            break;
        case State::Utf8:
            feedUtf8(byte, out);
            break;
    }
}

void KeyDecoder::timeout(EventQueue& out) {
    if (state_ == State::Escape) out.emplace_back(keys::ESC);
    if (altLetterWaiting_ != 0) out.emplace_back(altKey(static_cast<char>(altLetterWaiting_)));
    altLetterWaiting_ = 0;
    state_ = State::Ground;
}

void KeyDecoder::feedGround(std::uint8_t byte, EventQueue& out) {
    if (byte == ESC) {
        state_ = State::Escape;
    } else if (byte < 0x80) {
        push(asciiKey(byte), out);
    } else if (eightBit_) {
        pushEightBit(byte, out);
    } else {
        startUtf8(byte);
    }
}

// Alt+O, Alt+P and Alt+X begin a sequence or a string too: they are told
// apart by nothing coming after them.
void KeyDecoder::feedEscape(std::uint8_t byte, EventQueue& out) {
    if (modern_ && isLetter(byte) && (byte == 'O' || startsString(byte))) altLetterWaiting_ = byte;
    if (byte == '[' || byte == 'O') {
        startControlSequence(byte == 'O');
    } else if (startsString(byte)) {
        state_ = State::String;
    } else if (byte == ESC) {
        out.emplace_back(keys::ESC);  // the first Esc stood alone; the second may start a sequence
    } else if (modern_ && isLetter(byte)) {
        state_ = State::Ground;
        out.emplace_back(altKey(static_cast<char>(byte)));
    } else {
        restartWith(byte, out);  // Alt+key: the key
    }
}

void KeyDecoder::startControlSequence(bool singleShift) {
    state_ = State::ControlSequence;
    singleShift_ = singleShift;
    malformed_ = false;
    marker_ = 0;
    parameterCount_ = 0;
    parameters_.fill(0);
    sequenceLength_ = 0;
}

// However long it grows, a sequence is read to its final byte and dropped
// whole: ending it early would type the rest. Only its first parameters are
// kept, so its length costs nothing.
void KeyDecoder::feedControlSequence(std::uint8_t byte, EventQueue& out) {
    if (sequenceLength_ < SEQUENCE_LENGTH_CEILING) ++sequenceLength_;
    if (byte >= 0x30 && byte <= 0x3F) {
        collectParameter(byte);
    } else if (byte >= 0x20 && byte <= 0x2F) {
        malformed_ = true;  // intermediate bytes: no key has them, nor those answers
        marker_ = 0;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        finishControlSequence(byte, out);
    } else {
        restartWith(byte, out);
    }
}

void KeyDecoder::collectParameter(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        if (parameterCount_ == 0) parameterCount_ = 1;
        if (parameterCount_ <= static_cast<int>(parameters_.size())) {
            int& parameter = parameters_[parameterCount_ - 1];
            parameter = std::min(parameter * 10 + (byte - '0'), PARAMETER_CEILING);
        }
    } else if (byte == ';') {
        parameterCount_ = std::max(parameterCount_, 1) + 1;
    } else if (byte == ':') {
        parameterCount_ = std::max(parameterCount_, 1);  // sub-parameters change nothing
    } else {
        // '<', '=', '>', '?': replies and mouse reports, not keys. A '?' first
        // may open a device attributes answer, a '<' first a mouse report.
        marker_ = sequenceLength_ == 1 ? byte : 0;
        malformed_ = true;
    }
}

void KeyDecoder::finishControlSequence(std::uint8_t finalByte, EventQueue& out) {
    state_ = State::Ground;
    const bool bare = sequenceLength_ == 1 && !singleShift_;
    if (bare && finalByte == '[') {
        state_ = State::LinuxFunction;
    } else if (bare && finalByte == 'M') {
        state_ = State::MouseReport;
        mouseBytesLeft_ = 3;
    } else if (isExpectedCursorReport(finalByte)) {
        --cursorReportsExpected_;
        out.emplace_back(CursorReport{parameters_[0], parameters_[1]});
    } else if (isDeviceAttributes(finalByte)) {
        out.emplace_back(DeviceAttributes{});
    } else if (isMouseReport(finalByte)) {
        if (const std::optional<MouseReport> report = mouseReport(finalByte)) {
            out.emplace_back(*report);
        }
    } else if (!malformed_) {
        push(controlSequenceKey(finalByte), out);
    }
}

bool KeyDecoder::isExpectedCursorReport(std::uint8_t finalByte) const {
    return cursorReportsExpected_ > 0 && !singleShift_ && !malformed_ && finalByte == 'R' &&
           parameterCount_ == 2 && parameters_[0] > 0 && parameters_[1] > 0;
}

// ESC [ ? 62 ; 22 c and the like: the '?' first, no other marker after it.
bool KeyDecoder::isDeviceAttributes(std::uint8_t finalByte) const {
    return marker_ == '?' && !singleShift_ && finalByte == 'c';
}

// ESC [ < b ; x ; y M or m: the '<' first, then exactly three numbers.
bool KeyDecoder::isMouseReport(std::uint8_t finalByte) const {
    return marker_ == '<' && !singleShift_ && (finalByte == 'M' || finalByte == 'm') &&
           parameterCount_ == 3;
}

// The button number's low bits and its wheel bit tell the button; the
// modifier bits (Shift 4, Meta 8, Ctrl 16) do not matter. Motion (32), the
// sideways wheel and the extra buttons (128 and up) are nothing to us.
std::optional<MouseReport> KeyDecoder::mouseReport(std::uint8_t finalByte) const {
    constexpr int MODIFIER_BITS = 4 | 8 | 16;
    const auto [button, column, row] = parameters_;
    const bool onScreen = column >= 1 && column <= columns_ && row >= 1 && row <= rows_;
    if (!onScreen) return std::nullopt;
    const bool pressed = finalByte == 'M';
    MouseReport report{MouseReport::Button::Left, pressed, column - 1, row - 1};
    switch (button & ~MODIFIER_BITS) {
        case 0:
            break;
        case 1:
            report.button = MouseReport::Button::Middle;
            break;
        case 2:
            report.button = MouseReport::Button::Right;
            break;
        case 64:
            report.button = MouseReport::Button::WheelUp;
            break;
        case 65:
            report.button = MouseReport::Button::WheelDown;
            break;
        default:
            return std::nullopt;
    }
    const bool wheel = (button & 64) != 0;
    if (wheel && !pressed) return std::nullopt;
    return report;
}

KeyCode KeyDecoder::controlSequenceKey(std::uint8_t finalByte) const {
    // A key has at most its number and a modifier, which is not ours to use.
    if (parameterCount_ > 2) return 0;
    if (singleShift_) return letterKey(finalByte);  // old forms put the modifier first
    if (finalByte == '~') return tildeKey(parameters_[0]);
    // Letters take no number other than the 1 that makes room for a modifier.
    if (parameters_[0] > 1) return 0;
    return letterKey(finalByte);
}

void KeyDecoder::feedLinuxFunction(std::uint8_t byte, EventQueue& out) {
    if (byte >= 'A' && byte <= 'E') {
        state_ = State::Ground;
        out.emplace_back(functionKey(byte - 'A' + 1));
    } else if (byte >= 0x20 && byte <= 0x7E) {
        state_ = State::Ground;
    } else {
        restartWith(byte, out);
    }
}

void KeyDecoder::feedMouseReport() {
    if (--mouseBytesLeft_ == 0) state_ = State::Ground;
}

// Read to its terminator however long it is, like a control sequence; CAN and
// SUB cancel it, as they do any sequence on a terminal.
void KeyDecoder::feedString(std::uint8_t byte) {
    if (byte == BEL || byte == CAN || byte == SUB) {
        state_ = State::Ground;
    } else if (byte == ESC) {
        state_ = State::StringEscape;
    }
}

void KeyDecoder::feedStringEscape(std::uint8_t byte, EventQueue& out) {
    if (byte == '\\') {
        state_ = State::Ground;  // the string terminator
    } else if (byte == ESC) {
        state_ = State::Escape;  // the first ESC ended the string, not a key
    } else {
        state_ = State::Escape;  // an ESC that cuts the string short starts anew
        feedEscape(byte, out);
    }
}

// 0x80 to 0x9F are C1 controls there, no characters.
void KeyDecoder::setEightBitCharacters(const EightBitCharacters& characters) {
    eightBit_ = true;
    upperHalfCodes_.fill(0);
    for (int code = 0; code < 256; ++code) {
        const std::uint8_t byte = characters[code];
        if (byte >= 0xA0) upperHalfCodes_[byte - 0x80] = static_cast<std::uint8_t>(code);
    }
}

// A byte of no character has code 0, which is never typed.
void KeyDecoder::pushEightBit(std::uint8_t byte, EventQueue& out) {
    const std::uint8_t code = upperHalfCodes_[byte - 0x80];
    if (code >= FIRST_TYPED_CODE) out.emplace_back(makeKey(0, code));
}

void KeyDecoder::pushCharacter(char32_t codePoint, EventQueue& out) {
    const std::optional<std::uint8_t> code = cp437FromUnicode(codePoint);
    if (code && *code >= FIRST_TYPED_CODE) {
        out.emplace_back(makeKey(0, *code));
    } else if (modern_ && codePoint > 0x9F) {  // the C1 controls are no text
        pushText(codePoint, out);
    }
}

// Characters typed together stay one text, so that an emoji and its
// modifier, or a pasted word, reach the program as they were sent.
void KeyDecoder::pushText(char32_t codePoint, EventQueue& out) {
    tui::TextInput* text = out.empty() ? nullptr : std::get_if<tui::TextInput>(&out.back());
    if (text == nullptr) text = &std::get<tui::TextInput>(out.emplace_back(tui::TextInput{}));
    appendUtf8(codePoint, text->utf8);
}

void KeyDecoder::startUtf8(std::uint8_t leadByte) {
    if (leadByte >= 0xC2 && leadByte <= 0xDF) {
        codePoint_ = leadByte & 0x1F;
        utf8BytesLeft_ = 1;
        utf8Minimum_ = 0x80;
    } else if (leadByte >= 0xE0 && leadByte <= 0xEF) {
        codePoint_ = leadByte & 0x0F;
        utf8BytesLeft_ = 2;
        utf8Minimum_ = 0x800;
    } else if (leadByte >= 0xF0 && leadByte <= 0xF4) {
        codePoint_ = leadByte & 0x07;
        utf8BytesLeft_ = 3;
        utf8Minimum_ = 0x10000;
    } else {
        return;  // a stray continuation byte or an impossible lead: ignored
    }
    state_ = State::Utf8;
}

void KeyDecoder::feedUtf8(std::uint8_t byte, EventQueue& out) {
    if ((byte & 0xC0) != 0x80) {
        restartWith(byte, out);
        return;
    }
    codePoint_ = codePoint_ << 6 | (byte & 0x3F);
    if (--utf8BytesLeft_ > 0) return;
    state_ = State::Ground;
    const bool wellFormed = codePoint_ >= utf8Minimum_ && codePoint_ <= 0x10FFFF &&
                            (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
    if (wellFormed) pushCharacter(codePoint_, out);
}

void KeyDecoder::restartWith(std::uint8_t byte, EventQueue& out) {
    state_ = State::Ground;
    feedGround(byte, out);
}

}  // namespace tui::terminal
