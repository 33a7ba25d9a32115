/*
 * Turns key codes, mouse and resize events, text input and screen cells into short English
 * descriptions. The describe functions build the strings, and describeInput picks among them by
 * what the event holds. The PrintTo overloads, in the form GoogleTest looks for, write those same
 * strings to a stream, so the wording is kept in one place.
 */
#include <array>
#include <cstdio>
#include <ostream>

#include <tui/cp437.h>
#include <tui/printers.h>

namespace tui {
namespace {

// A name's position is its colour number, so the order must stay: 1 is blue, 14 is yellow.
constexpr std::array<std::string_view, 16> COLOUR_NAMES = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light gray",    "dark gray", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// A 16-bit code as the BIOS tables write it: "0x1C0D".
std::string hexCode(std::uint16_t code) {
    // Seven bytes hold "0x", the four digits a 16-bit value can need and the terminating zero, so
    // nothing is cut.
    std::array<char, 7> text{};
    std::snprintf(text.data(), text.size(), "0x%04X", unsigned{code});
    return text.data();
}

std::string_view mouseKindName(MouseEvent::Kind kind) {
    switch (kind) {
        case MouseEvent::Kind::LeftClick:
            return "left click";
        case MouseEvent::Kind::RightClick:
            return "right click";
        case MouseEvent::Kind::WheelUp:
            return "wheel up";
        case MouseEvent::Kind::WheelDown:
            return "wheel down";
    }
    return "mouse event";
}

}  // namespace

std::string_view colourName(std::uint8_t colour) {
    // The mask keeps the index within the table and lets describeCell pass a whole attribute byte:
    // 0x1E gives 14, yellow.
    return COLOUR_NAMES[colour & 0x0F];
}

std::string describeKey(KeyCode key) {
    std::string text;
    if (key == 0) {
        text = "no key";
    } else if (const std::optional<std::string> name = keyName(key)) {
        // A one-character name in quotes, so that a punctuation mark stands out.
        text = name->size() == 1 ? '\'' + *name + '\'' : *name;
    } else {
        // A code without a name is its own description, so it returns before the code is appended
        // a second time in brackets.
        return hexCode(key);
    }
    text.append(" (").append(hexCode(key)).append(")");
    return text;
}

std::string describeCell(ScreenCell cell) {
    const std::uint8_t attribute = cellAttribute(cell);
    std::string text = "'";
    text.append(cp437Glyph(cellCharacter(cell)).utf8()).append("' ");
    text.append(colourName(attribute)).append(" on ");
    // The upper four bits are the background: attribute 0x1F reads "white on blue", from 15 and
    // 0x1F >> 4 = 1.
    text.append(colourName(static_cast<std::uint8_t>(attribute >> 4)));
    text.append(" (").append(hexCode(cell)).append(")");
    return text;
}

std::string describeMouse(const MouseEvent& mouse) {
    std::string text(mouseKindName(mouse.kind));
    text.append(" on column ").append(std::to_string(mouse.column));
    text.append(", row ").append(std::to_string(mouse.row));
    return text;
}

std::string describeResize(const ResizeEvent& resize) {
    return "resize to " + std::to_string(resize.columns) + " x " + std::to_string(resize.rows);
}

std::string describeText(const TextInput& text) {
    return "text \"" + text.utf8 + "\"";
}

std::string describeInput(const InputEvent& input) {
    if (const MouseEvent* mouse = mouseEventOf(input)) return describeMouse(*mouse);
    if (const TextInput* text = textInputOf(input)) return describeText(*text);
    if (const auto* resize = std::get_if<ResizeEvent>(&input)) return describeResize(*resize);
    // Must come last: std::get throws std::bad_variant_access if the event holds anything but a
    // key code.
    return describeKey(std::get<KeyCode>(input));
}

void PrintTo(const MouseEvent& mouse, std::ostream* out) {
    *out << describeMouse(mouse);
}

void PrintTo(const ResizeEvent& resize, std::ostream* out) {
    *out << describeResize(resize);
}

void PrintTo(const TextInput& text, std::ostream* out) {
    *out << describeText(text);
}

void PrintTo(const PrintableKey& key, std::ostream* out) {
    *out << describeKey(key.key);
}

void PrintTo(const PrintableCell& cell, std::ostream* out) {
    *out << describeCell(cell.cell);
}

void PrintTo(const PrintableInput& input, std::ostream* out) {
    *out << describeInput(input.input);
}

}  // namespace tui
