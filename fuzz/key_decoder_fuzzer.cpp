// Any bytes through the terminal key decoder. The first input byte picks a
// way of looking at the decoder, the rest is the material:
//   - any stream: every key must be one the programs know, no more keys than
//     bytes, no cursor report that was not asked for, and a timeout always
//     ends the waiting;
//   - a stream cut in two by a timeout: what follows must decode as if the
//     decoder were new;
//   - plain ASCII text, UTF-8 glyphs of code page 437: exactly one known key
//     per character;
//   - a known key's sequence, with or without modifiers, first cut short (then
//     it gives no key, or Esc when only the Esc came), then whole;
//   - a well-formed sequence of no key: nothing;
//   - an SGR mouse report with any button number and cell, first cut short
//     (then it gives nothing), then whole: exactly the report when the
//     button is one the programs read and the cell lies on the screen,
//     otherwise nothing; every report in any stream lies on the screen;
//   - a string or control sequence of any length: none of it is a key, a
//     timeout ends it, and what follows decodes afresh;
//   - any stream through the modern layer's decoding: every key one the
//     programs know or Alt with a letter, every text non-empty clean UTF-8,
//     never two texts in a row, and no more text than bytes;
//   - a stream through the input queue, in chunks with pauses between them:
//     every key it hands out is one the programs know, every click lies on
//     the screen, and a press and a release of one button on one cell, with
//     keys and other reports around them, make exactly one click.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tui/console.h>
#include <tui/cp437.h>
#include <tui/keys.h>
#include <tui/screen/text.h>

#include "vt/input_queue.h"
#include "vt/key_decoder.h"

namespace {

using tui::KeyCode;
using tui::terminal::EventQueue;
using tui::terminal::InputQueue;
using tui::terminal::KeyDecoder;
using tui::terminal::MouseReport;
using tui::terminal::TerminalEvent;

constexpr std::uint8_t ESC = 0x1B;
// Longer than any key's sequence or answer: a sequence of this length is one
// no terminal sends for a key.
constexpr std::size_t LONG_SEQUENCE = 64;

[[noreturn]] void fail(const char* what, std::string_view bytes) {
    constexpr std::size_t SHOWN = 64;
    std::fprintf(stderr, "key decoder: %s; %zu bytes, ending:", what, bytes.size());
    if (bytes.size() > SHOWN) bytes = bytes.substr(bytes.size() - SHOWN);
    for (unsigned char byte : bytes)
        std::fprintf(stderr, " %02X", byte);
    std::fprintf(stderr, "\n");
    std::abort();
}

bool isKnownExtendedKey(KeyCode key) {
    namespace k = tui::keys;
    constexpr std::array<KeyCode, 13> EDITING = {
        k::UP,        k::DOWN,   k::LEFT,   k::RIGHT, k::HOME, k::END,      k::PAGE_UP,
        k::PAGE_DOWN, k::INSERT, k::DELETE, k::F11,   k::F12,  k::SHIFT_TAB};
    for (KeyCode known : EDITING) {
        if (key == known) return true;
    }
    return key >= k::F1 && key <= k::F10 && tui::keyCharacter(key) == 0;
}

// A character key either is what a US keyboard gives for that character or
// carries scan code 0, as a character entered by its code does.
bool isValidKey(KeyCode key) {
    const std::uint8_t character = tui::keyCharacter(key);
    if (character == 0) return isKnownExtendedKey(key);
    return key == tui::keyForCharacter(character) || tui::keyScan(key) == 0;
}

// A decoder under watch: every key checked after each feed, the bytes kept
// for the report, and a count of what could explain the keys produced.
class WatchedDecoder {
  public:
    // As new, keeping the memory it has taken, so that an input costs no
    // allocation.
    void reset() {
        decoder_ = KeyDecoder{};
        events_.clear();
        keys_.clear();
        mouseReports_.clear();
        bytes_.clear();
        mouseReportsSeen_ = taken_ = checked_ = 0;
        escapes_ = utf8Leads_ = timeouts_ = extended_ = byCode_ = 0;
    }
    void feed(std::uint8_t byte) { feed(std::string_view(reinterpret_cast<char*>(&byte), 1)); }
    void feed(std::string_view text) {
        bytes_.append(text);
        for (const char character : text) {
            const auto byte = static_cast<std::uint8_t>(character);
            escapes_ += byte == ESC;
            utf8Leads_ += byte >= 0xC2;
            decoder_.feed(byte, events_);
        }
        check();
    }
    void timeout() {
        ++timeouts_;
        decoder_.timeout(events_);
        if (decoder_.waitingForMore()) fail("still waiting after a timeout", bytes_);
        check();
    }
    // The keys decoded since the last call.
    std::span<const KeyCode> takeKeys() {
        const std::span<const KeyCode> taken = std::span<const KeyCode>(keys_).subspan(taken_);
        taken_ = keys_.size();
        return taken;
    }
    // The mouse reports decoded since the last call.
    std::vector<MouseReport> takeMouseReports() {
        std::vector<MouseReport> taken;
        taken.swap(mouseReports_);
        return taken;
    }
    // Whether the keys decoded since the last call are exactly these; takes them.
    bool tookExactly(std::span<const KeyCode> expected) {
        const bool same =
            keys_.size() - taken_ == expected.size() &&
            std::equal(expected.begin(), expected.end(), keys_.begin() + static_cast<long>(taken_));
        taken_ = keys_.size();
        return same;
    }
    bool waiting() const { return decoder_.waitingForMore(); }
    std::string_view bytes() const { return bytes_; }

  private:
    // Keys go on to be checked, mouse reports must lie on the screen and
    // each needs an Esc of its own; of the answers only a device attributes
    // one may come, since no cursor report is ever asked for here.
    void sortEvents() {
        for (const TerminalEvent& event : events_) {
            if (const KeyCode* key = std::get_if<KeyCode>(&event)) {
                keys_.push_back(*key);
            } else if (const MouseReport* report = std::get_if<MouseReport>(&event)) {
                if (report->column < 0 || report->column >= tui::SCREEN_COLUMNS ||
                    report->row < 0 || report->row >= tui::SCREEN_ROWS) {
                    fail("a mouse report off the screen", bytes_);
                }
                if (++mouseReportsSeen_ > escapes_) fail("a mouse report without an Esc", bytes_);
                mouseReports_.push_back(*report);
            } else if (!std::holds_alternative<tui::terminal::DeviceAttributes>(event)) {
                fail("an answer that was not asked for", bytes_);
            }
        }
        events_.clear();
    }

    void check() {
        sortEvents();
        for (; checked_ < keys_.size(); ++checked_) {
            const KeyCode key = keys_[checked_];
            if (!isValidKey(key)) fail("a key no program knows", bytes_);
            if (tui::keyCharacter(key) == 0) {
                ++extended_;
            } else if (key != tui::keyForCharacter(tui::keyCharacter(key))) {
                ++byCode_;
            }
        }
        if (keys_.size() > bytes_.size() + timeouts_) fail("more keys than bytes", bytes_);
        if (extended_ > escapes_) fail("an extended key without an Esc", bytes_);
        if (byCode_ > utf8Leads_) fail("a coded character without UTF-8", bytes_);
    }

    KeyDecoder decoder_;
    EventQueue events_;
    std::vector<KeyCode> keys_;
    std::vector<MouseReport> mouseReports_;
    std::size_t mouseReportsSeen_ = 0;
    std::size_t taken_ = 0, checked_ = 0;
    std::string bytes_;
    std::size_t escapes_ = 0, utf8Leads_ = 0, timeouts_ = 0;
    std::size_t extended_ = 0, byCode_ = 0;
};

// Bytes of the input, consumed from the front.
class Material {
  public:
    Material(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return empty() ? 0 : data_[at_++]; }
    std::string_view all() const { return {reinterpret_cast<const char*>(data_), size_}; }
    std::string_view rest() {
        std::string_view rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return rest;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Two decoders serve every input in turn: one under test, one to compare with.
WatchedDecoder& freshDecoder(int which = 0) {
    static WatchedDecoder decoders[2];
    decoders[which].reset();
    return decoders[which];
}

void expectKeys(WatchedDecoder& decoder, std::span<const KeyCode> expected, const char* what) {
    if (!decoder.tookExactly(expected)) fail(what, decoder.bytes());
}

void expectKey(WatchedDecoder& decoder, KeyCode expected, const char* what) {
    expectKeys(decoder, std::span<const KeyCode>(&expected, 1), what);
}

void expectNoKey(WatchedDecoder& decoder, const char* what) {
    expectKeys(decoder, {}, what);
}

std::span<const KeyCode> decodeFresh(std::string_view bytes) {
    WatchedDecoder& decoder = freshDecoder(1);
    decoder.feed(bytes);
    decoder.timeout();
    return decoder.takeKeys();
}

void anyStream(Material& material) {
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(material.rest());
    decoder.timeout();
}

void streamCutByTimeout(Material& material) {
    const std::string_view all = material.rest();
    const std::size_t cut = all.empty() ? 0 : static_cast<std::uint8_t>(all[0]) % all.size();
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(all.substr(0, cut));
    decoder.timeout();
    decoder.takeKeys();
    decoder.feed(all.substr(cut));
    decoder.timeout();
    expectKeys(decoder, decodeFresh(all.substr(cut)), "a timeout left something behind");
}

KeyCode asciiKey(std::uint8_t character) {
    if (character == '\n') return tui::keys::ENTER;
    if (character == 0x7F) return tui::keys::BACKSPACE;
    return tui::keyForCharacter(character);
}

void plainText(Material& material) {
    WatchedDecoder& decoder = freshDecoder();
    while (!material.empty()) {
        std::uint8_t character = material.next() % 127 + 1;  // 1 to 127
        if (character == ESC) continue;
        decoder.feed(character);
        if (decoder.waiting()) fail("waiting inside plain text", decoder.bytes());
        expectKey(decoder, asciiKey(character), "plain text misread");
    }
}

void codePageGlyphs(Material& material) {
    WatchedDecoder& decoder = freshDecoder();
    while (!material.empty()) {
        const std::uint8_t code = material.next();
        if (code == 0) continue;  // shown as a space, so it comes back as one
        const tui::Cp437Glyph& glyph = tui::cp437Glyph(code);
        decoder.feed(glyph.utf8());
        if (glyph.utf8Length == 1) {
            expectKey(decoder, asciiKey(code), "an ASCII glyph misread");
        } else if (code < 32) {
            expectNoKey(decoder, "the glyph of a control code typed as that control");
        } else {
            expectKey(decoder, tui::makeKey(0, code), "a code page 437 glyph misread");
        }
    }
}

struct KnownSequence {
    std::string_view bytes;
    KeyCode key;
    // How a modifier goes in: "\x1B[1;" + m + letter, "\x1B[n;" + m + "~", or not at all.
    enum class Modified { Letter, Tilde, Never } modified;
};

constexpr std::array<KnownSequence, 45> KNOWN_SEQUENCES = {{
    {"\x1B[Z", tui::keys::SHIFT_TAB, KnownSequence::Modified::Letter},
    {"\x1B[A", tui::keys::UP, KnownSequence::Modified::Letter},
    {"\x1B[B", tui::keys::DOWN, KnownSequence::Modified::Letter},
    {"\x1B[C", tui::keys::RIGHT, KnownSequence::Modified::Letter},
    {"\x1B[D", tui::keys::LEFT, KnownSequence::Modified::Letter},
    {"\x1B[H", tui::keys::HOME, KnownSequence::Modified::Letter},
    {"\x1B[F", tui::keys::END, KnownSequence::Modified::Letter},
    {"\x1BOA", tui::keys::UP, KnownSequence::Modified::Letter},
    {"\x1BOB", tui::keys::DOWN, KnownSequence::Modified::Letter},
    {"\x1BOC", tui::keys::RIGHT, KnownSequence::Modified::Letter},
    {"\x1BOD", tui::keys::LEFT, KnownSequence::Modified::Letter},
    {"\x1BOH", tui::keys::HOME, KnownSequence::Modified::Letter},
    {"\x1BOF", tui::keys::END, KnownSequence::Modified::Letter},
    {"\x1BOP", tui::keys::F1, KnownSequence::Modified::Letter},
    {"\x1BOQ", tui::keys::F2, KnownSequence::Modified::Letter},
    {"\x1BOR", tui::keys::F3, KnownSequence::Modified::Letter},
    {"\x1BOS", tui::keys::F4, KnownSequence::Modified::Letter},
    {"\x1B[1~", tui::keys::HOME, KnownSequence::Modified::Tilde},
    {"\x1B[2~", tui::keys::INSERT, KnownSequence::Modified::Tilde},
    {"\x1B[3~", tui::keys::DELETE, KnownSequence::Modified::Tilde},
    {"\x1B[4~", tui::keys::END, KnownSequence::Modified::Tilde},
    {"\x1B[5~", tui::keys::PAGE_UP, KnownSequence::Modified::Tilde},
    {"\x1B[6~", tui::keys::PAGE_DOWN, KnownSequence::Modified::Tilde},
    {"\x1B[7~", tui::keys::HOME, KnownSequence::Modified::Tilde},
    {"\x1B[8~", tui::keys::END, KnownSequence::Modified::Tilde},
    {"\x1B[11~", tui::keys::F1, KnownSequence::Modified::Tilde},
    {"\x1B[12~", tui::keys::F2, KnownSequence::Modified::Tilde},
    {"\x1B[13~", tui::keys::F3, KnownSequence::Modified::Tilde},
    {"\x1B[14~", tui::keys::F4, KnownSequence::Modified::Tilde},
    {"\x1B[15~", tui::keys::F5, KnownSequence::Modified::Tilde},
    {"\x1B[17~", tui::keys::F6, KnownSequence::Modified::Tilde},
    {"\x1B[18~", tui::keys::F7, KnownSequence::Modified::Tilde},
    {"\x1B[19~", tui::keys::F8, KnownSequence::Modified::Tilde},
    {"\x1B[20~", tui::keys::F9, KnownSequence::Modified::Tilde},
    {"\x1B[21~", tui::keys::F10, KnownSequence::Modified::Tilde},
    {"\x1B[23~", tui::keys::F11, KnownSequence::Modified::Tilde},
    {"\x1B[24~", tui::keys::F12, KnownSequence::Modified::Tilde},
    {"\x1B[[A", tui::keys::F1, KnownSequence::Modified::Never},
    {"\x1B[[B", tui::keys::F2, KnownSequence::Modified::Never},
    {"\x1B[[C", tui::keys::F3, KnownSequence::Modified::Never},
    {"\x1B[[D", tui::keys::F4, KnownSequence::Modified::Never},
    {"\x1B[[E", tui::keys::F5, KnownSequence::Modified::Never},
    {"\x1B[1;5A", tui::keys::UP, KnownSequence::Modified::Never},
    {"\x1B[1;2P", tui::keys::F1, KnownSequence::Modified::Never},
    {"\x1B[24;8~", tui::keys::F12, KnownSequence::Modified::Never},
}};

std::string withModifier(const KnownSequence& known, std::uint8_t choice) {
    const char modifier = static_cast<char>('2' + choice % 7);  // Shift .. Ctrl+Alt+Shift
    std::string bytes(known.bytes);
    switch (known.modified) {
        case KnownSequence::Modified::Letter:
            return std::string("\x1B[1;") + modifier + bytes.back();
        case KnownSequence::Modified::Tilde:
            bytes.insert(bytes.size() - 1, std::string(";") + modifier);
            return bytes;
        case KnownSequence::Modified::Never:
            break;
    }
    return bytes;
}

void knownSequence(Material& material) {
    const KnownSequence& known = KNOWN_SEQUENCES[material.next() % KNOWN_SEQUENCES.size()];
    const std::uint8_t form = material.next();
    const std::string bytes = form % 2 ? withModifier(known, form / 2) : std::string(known.bytes);
    const std::size_t cut = 1 + material.next() % (bytes.size() - 1);
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(std::string_view(bytes).substr(0, cut));
    decoder.timeout();
    if (cut == 1) {
        expectKey(decoder, tui::keys::ESC, "a lone Esc lost");
    } else {
        expectNoKey(decoder, "a key from a cut sequence");
    }
    decoder.feed(bytes);
    if (decoder.waiting()) fail("waiting after a whole sequence", decoder.bytes());
    expectKey(decoder, known.key, "a known sequence misread");
    decoder.feed(material.rest());
    decoder.timeout();
}

bool isKeyFinal(char final) {
    return std::string_view("ABCDFHPQRSZ~").find(final) != std::string_view::npos;
}

bool isKeyNumber(int number) {
    return (number >= 1 && number <= 8) || (number >= 11 && number <= 15) ||
           (number >= 17 && number <= 21) || number == 23 || number == 24;
}

// A control sequence that names no key: a final byte no key uses, the tilde
// after a number that is no key's, or a key's final after a private marker
// (a terminal's reply, not a key).
std::string sequenceOfNoKey(Material& material) {
    std::string bytes = material.next() % 4 == 0 ? "\x1BO" : "\x1B[";
    switch (material.next() % 3) {
        case 0: {
            constexpr std::string_view PARAMETER_BYTES = "0123456789;:";
            const std::size_t parameters = 1 + material.next() % 12;
            for (std::size_t i = 0; i < parameters; ++i) {
                bytes += PARAMETER_BYTES[material.next() % PARAMETER_BYTES.size()];
            }
            const char final = static_cast<char>(0x40 + material.next() % 0x3F);
            return isKeyFinal(final) ? std::string() : bytes + final;
        }
        case 1: {
            const int number =
                material.next() % 2 ? material.next() % 100 : 200 + material.next() % 2;
            return isKeyNumber(number) ? std::string() : "\x1B[" + std::to_string(number) + '~';
        }
        default: {
            constexpr std::string_view MARKERS = "<=>?";
            constexpr std::string_view FINALS = "ABCDFHPQRSZ~";
            return bytes + MARKERS[material.next() % MARKERS.size()] +
                   std::to_string(material.next()) + FINALS[material.next() % FINALS.size()];
        }
    }
}

void unknownSequence(Material& material) {
    const std::string bytes = sequenceOfNoKey(material);
    if (bytes.empty()) return;
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(bytes);
    if (decoder.waiting()) fail("waiting after a whole sequence", decoder.bytes());
    expectNoKey(decoder, "a key from a sequence of no key");
}

// A number for a mouse report: mostly near the screen's size, now and then
// far beyond it.
int reportNumber(Material& material) {
    const std::uint8_t choice = material.next();
    return choice < 240 ? choice % 90 : choice * 1000 + material.next();
}

// What the programs read of a report with this button number on this cell
// (counted from 1), or nothing: the modifiers do not matter, motion, the
// sideways wheel, the extra buttons, a wheel's release and a cell off the
// screen give no report.
std::optional<MouseReport> expectedReport(int button, int x, int y, bool pressed) {
    using Button = MouseReport::Button;
    if (x < 1 || x > tui::SCREEN_COLUMNS || y < 1 || y > tui::SCREEN_ROWS) return std::nullopt;
    const int kind = button & ~(4 | 8 | 16);
    std::optional<Button> read;
    if (kind == 0) read = Button::Left;
    if (kind == 1) read = Button::Middle;
    if (kind == 2) read = Button::Right;
    if (kind == 64 && pressed) read = Button::WheelUp;
    if (kind == 65 && pressed) read = Button::WheelDown;
    if (!read) return std::nullopt;
    return MouseReport{*read, pressed, x - 1, y - 1};
}

void mouseReport(Material& material) {
    const int button = material.next() % 2 ? material.next() % 100 : material.next();
    const int x = reportNumber(material);
    const int y = reportNumber(material);
    const bool pressed = material.next() % 2 == 0;
    const std::string bytes = "\x1B[<" + std::to_string(button) + ';' + std::to_string(x) + ';' +
                              std::to_string(y) + (pressed ? 'M' : 'm');
    const std::size_t cut = 1 + material.next() % (bytes.size() - 1);
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(std::string_view(bytes).substr(0, cut));
    decoder.timeout();
    decoder.takeKeys();
    if (!decoder.takeMouseReports().empty()) fail("a mouse report from a cut one", decoder.bytes());
    decoder.feed(bytes);
    if (decoder.waiting()) fail("waiting after a whole report", decoder.bytes());
    expectNoKey(decoder, "a key from a mouse report");
    const std::vector<MouseReport> reports = decoder.takeMouseReports();
    const std::optional<MouseReport> expected = expectedReport(button, x, y, pressed);
    const bool right = expected ? reports.size() == 1 && reports[0] == *expected : reports.empty();
    if (!right) fail("a mouse report misread", decoder.bytes());
    decoder.feed(material.rest());
    decoder.timeout();
}

// A string or control sequence that goes on past any key's length: ESC and
// an introducer, then the material, repeated, as text of that sequence's
// kind. However long, it is no key; the timeout ends it, and the key after it
// comes through.
void endlessSequence(Material& material) {
    constexpr std::string_view INTRODUCERS = "]PX^_[O";
    const char introducer = INTRODUCERS[material.next() % INTRODUCERS.size()];
    const bool parameters = introducer == '[' || introducer == 'O';
    std::string body(material.rest());
    for (char& byte : body) {
        const auto value = static_cast<std::uint8_t>(byte);
        byte = static_cast<char>(parameters ? 0x30 + value % 0x10 : 0x20 + value % 0x5F);
    }
    if (body.empty()) body.push_back('0');
    while (body.size() < LONG_SEQUENCE)
        body += body;
    WatchedDecoder& decoder = freshDecoder();
    decoder.feed(ESC);
    decoder.feed(static_cast<std::uint8_t>(introducer));
    decoder.feed(body);
    if (!decoder.waiting()) fail("a long sequence ended early", decoder.bytes());
    expectNoKey(decoder, "a key from inside a long sequence");
    decoder.timeout();
    expectNoKey(decoder, "a key from a long sequence cut by a timeout");
    decoder.feed('x');
    expectKey(decoder, tui::keyForCharacter('x'), "the key after a long sequence lost");
}

// The input queue, fed as the console feeds it: a chunk of bytes at a time,
// with pauses that may or may not outlast the Esc wait. Whatever it hands out
// must be a known key or an event of the mouse on the screen.
void queuedStream(Material& material) {
    InputQueue queue;
    InputQueue::Clock::time_point now{};
    std::size_t bytes = 0;
    std::size_t handedOut = 0;
    while (!material.empty()) {
        const std::uint8_t head = material.next();
        std::string chunk;
        for (std::size_t length = head % 16; length > 0 && !material.empty(); --length)
            chunk.push_back(static_cast<char>(material.next()));
        bytes += chunk.size();
        queue.receive(chunk, now);
        now += std::chrono::milliseconds(head / 16 * 4);  // 0 to 60 ms
        queue.expire(now);
        while (const std::optional<tui::InputEvent> input = queue.pop()) {
            ++handedOut;
            if (const KeyCode* key = std::get_if<KeyCode>(&*input)) {
                if (!isValidKey(*key)) fail("a queued key no program knows", material.all());
            } else {
                const auto& mouse = std::get<tui::MouseEvent>(*input);
                if (mouse.column < 0 || mouse.column >= tui::SCREEN_COLUMNS || mouse.row < 0 ||
                    mouse.row >= tui::SCREEN_ROWS) {
                    fail("a mouse event off the screen", material.all());
                }
            }
        }
    }
    if (handedOut > bytes) fail("more inputs than bytes", material.all());
}

std::string sgrReport(int button, int column, int row, bool pressed) {
    return "\x1B[<" + std::to_string(button) + ';' + std::to_string(column + 1) + ';' +
           std::to_string(row + 1) + (pressed ? 'M' : 'm');
}

// A left or right click through the queue, between keys and reports that
// must not disturb it: the middle button, a wheel step, keys typed. Each of
// those hands out its own input (or none, for the middle button), and the
// press and release make one click on their cell.
void queuedClick(Material& material) {
    const bool right = material.next() % 2;
    const int column = material.next() % tui::SCREEN_COLUMNS;
    const int row = material.next() % tui::SCREEN_ROWS;
    const int modifiers = material.next() % 8 * 4;
    std::string between;
    std::size_t expectedBetween = 0;
    while (!material.empty()) {
        const std::uint8_t choice = material.next();
        const int x = material.next() % tui::SCREEN_COLUMNS;
        const int y = material.next() % tui::SCREEN_ROWS;
        switch (choice % 4) {
            case 0:
                between += sgrReport(1, x, y, choice & 4);
                break;
            case 1:
                between += sgrReport(64 + (choice & 1), x, y, true);
                ++expectedBetween;
                break;
            default:
                between.push_back(static_cast<char>('a' + choice % 26));
                ++expectedBetween;
                break;
        }
    }
    InputQueue queue;
    const InputQueue::Clock::time_point now{};
    const int button = (right ? 2 : 0) | modifiers;
    queue.receive(sgrReport(button, column, row, true) + between, now);
    queue.receive(sgrReport(button, column, row, false), now);
    std::size_t others = 0;
    std::optional<tui::InputEvent> last;
    while (const std::optional<tui::InputEvent> input = queue.pop()) {
        if (last) ++others;
        last = input;
    }
    const tui::MouseEvent click{
        right ? tui::MouseEvent::Kind::RightClick : tui::MouseEvent::Kind::LeftClick, column, row};
    if (!last || *last != tui::InputEvent{click} || others != expectedBetween) {
        fail("a click through the queue misread", between);
    }
}

void modernStream(Material& material) {
    KeyDecoder decoder;
    decoder.setModernInput(true);
    EventQueue events;
    const std::string_view bytes = material.rest();
    for (const char byte : bytes)
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    decoder.timeout(events);
    if (decoder.waitingForMore()) fail("still waiting after a timeout", bytes);
    std::size_t textBytes = 0;
    bool afterText = false;
    for (const TerminalEvent& event : events) {
        const auto* text = std::get_if<tui::TextInput>(&event);
        if (text != nullptr) {
            if (text->utf8.empty() || !tui::screen::isClean(text->utf8))
                fail("text that is not clean UTF-8", bytes);
            if (afterText) fail("two texts in a row", bytes);
            textBytes += text->utf8.size();
        } else if (const KeyCode* key = std::get_if<KeyCode>(&event)) {
            if (!isValidKey(*key) && !tui::altLetter(*key)) fail("a key no program knows", bytes);
        }
        afterText = text != nullptr;
    }
    if (textBytes > bytes.size()) fail("more text than bytes", bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Material material(data, size);
    switch (material.next() % 11) {
        case 0:
            anyStream(material);
            break;
        case 1:
            streamCutByTimeout(material);
            break;
        case 2:
            plainText(material);
            break;
        case 3:
            codePageGlyphs(material);
            break;
        case 4:
            knownSequence(material);
            break;
        case 5:
            unknownSequence(material);
            break;
        case 6:
            endlessSequence(material);
            break;
        case 7:
            mouseReport(material);
            break;
        case 8:
            queuedStream(material);
            break;
        case 9:
            queuedClick(material);
            break;
        case 10:
            modernStream(material);
            break;
    }
    return 0;
}
