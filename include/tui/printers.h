// Readable names for the console's values, for test failure messages and
// logs: a key by its name, a cell by its glyph and colours, an input in words.
//
// GoogleTest shows a value through a PrintTo it finds beside the value's type;
// Rect and MouseEvent have theirs (frame.h, input_event.h). KeyCode and
// ScreenCell are plain 16-bit integers and InputEvent is a std::variant, for
// which GoogleTest has a printer of its own: a PrintTo for one of them would
// either take over every std::uint16_t of the program or never be called. A
// test compares them through the thin wrappers here instead, which GoogleTest
// shows by name:
//
//   EXPECT_EQ(PrintableKey{readKey()}, PrintableKey{keys::ENTER});
//   //   Which is: Esc (0x011B)
//   //   Which is: Enter (0x1C0D)
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include <tui/console.h>
#include <tui/input_event.h>
#include <tui/keys.h>

namespace tui {

// One of the sixteen text colours (the low four bits) in words: "light gray".
std::string_view colourName(std::uint8_t colour);

// A key by its name and code: "Enter (0x1C0D)", "Ctrl+A (0x1E01)", "'a' (0x1E61)"
// (a character in quotes); a key without a name by its code alone, "0x2D00";
// 0 as "no key (0x0000)".
std::string describeKey(KeyCode key);

// A cell by its glyph, its colours and its code: "'A' yellow on blue (0x1E41)".
std::string describeCell(ScreenCell cell);

// "left click on column 6, row 1", with the 0-based cell of MouseEvent.
std::string describeMouse(const MouseEvent& mouse);

// "resize to 120 x 40".
std::string describeResize(const ResizeEvent& resize);

// "text \"李雷\"": the text typed, in quotes.
std::string describeText(const TextInput& text);

// A key as describeKey shows it, a mouse event as describeMouse does, and so on.
std::string describeInput(const InputEvent& input);

struct PrintableKey {
    KeyCode key;
    bool operator==(const PrintableKey&) const = default;
};

struct PrintableCell {
    ScreenCell cell;
    bool operator==(const PrintableCell&) const = default;
};

struct PrintableInput {
    InputEvent input;
    bool operator==(const PrintableInput&) const = default;
};

void PrintTo(const PrintableKey& key, std::ostream* out);
void PrintTo(const PrintableCell& cell, std::ostream* out);
void PrintTo(const PrintableInput& input, std::ostream* out);

}  // namespace tui
