// Key codes as the PC BIOS keyboard service returns them: scan code in the
// high byte, character in the low byte. Extended keys (arrows, function keys)
// have character 0 and are told apart by their scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tui {

using KeyCode = std::uint16_t;

constexpr std::uint8_t keyCharacter(KeyCode key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}
constexpr std::uint8_t keyScan(KeyCode key) {
    return static_cast<std::uint8_t>(key >> 8);
}
constexpr KeyCode makeKey(std::uint8_t scan, std::uint8_t character) {
    return static_cast<KeyCode>(scan << 8 | character);
}

namespace keys {
inline constexpr KeyCode ENTER = 0x1C0D;
inline constexpr KeyCode ESC = 0x011B;
inline constexpr KeyCode BACKSPACE = 0x0E08;
inline constexpr KeyCode TAB = 0x0F09;
// Tab with Shift held: the Tab key's scan code, no character.
inline constexpr KeyCode SHIFT_TAB = 0x0F00;
inline constexpr KeyCode UP = 0x4800;
inline constexpr KeyCode DOWN = 0x5000;
inline constexpr KeyCode LEFT = 0x4B00;
inline constexpr KeyCode RIGHT = 0x4D00;
inline constexpr KeyCode HOME = 0x4700;
inline constexpr KeyCode END = 0x4F00;
inline constexpr KeyCode PAGE_UP = 0x4900;
inline constexpr KeyCode PAGE_DOWN = 0x5100;
inline constexpr KeyCode INSERT = 0x5200;
inline constexpr KeyCode DELETE = 0x5300;
inline constexpr KeyCode SPACE = 0x3920;
inline constexpr KeyCode F1 = 0x3B00;
inline constexpr KeyCode F2 = 0x3C00;
inline constexpr KeyCode F3 = 0x3D00;
inline constexpr KeyCode F4 = 0x3E00;
inline constexpr KeyCode F5 = 0x3F00;
inline constexpr KeyCode F6 = 0x4000;
inline constexpr KeyCode F7 = 0x4100;
inline constexpr KeyCode F8 = 0x4200;
inline constexpr KeyCode F9 = 0x4300;
inline constexpr KeyCode F10 = 0x4400;
inline constexpr KeyCode F11 = 0x8500;
inline constexpr KeyCode F12 = 0x8600;

// The byte each reader tells these keys by: a key with a character by its
// character, whatever the scan code; an extended key by its scan code.
inline constexpr std::uint8_t ENTER_CHARACTER = keyCharacter(ENTER);
inline constexpr std::uint8_t ESC_CHARACTER = keyCharacter(ESC);
inline constexpr std::uint8_t BACKSPACE_CHARACTER = keyCharacter(BACKSPACE);
inline constexpr std::uint8_t UP_SCAN = keyScan(UP);
inline constexpr std::uint8_t DOWN_SCAN = keyScan(DOWN);
inline constexpr std::uint8_t LEFT_SCAN = keyScan(LEFT);
inline constexpr std::uint8_t RIGHT_SCAN = keyScan(RIGHT);
}  // namespace keys

// The key that types this character on a US keyboard: printable ASCII and the
// control characters get their scan code (Ctrl+letter shares the letter's);
// characters 128 to 255 come with scan code 0, as typed on the numeric pad.
KeyCode keyForCharacter(std::uint8_t character);

// Ctrl with a letter (either case): the control character with the letter's
// scan code, as keyForCharacter gives it.
KeyCode ctrlKey(char letter);
// Alt with a letter (either case), as the PC gives it: the letter's scan code
// and no character.
KeyCode altKey(char letter);
// The lowercase letter of an Alt+letter key; none for any other key.
std::optional<char> altLetter(KeyCode key);

// A key by name, for scripts and tests: "Enter", "Esc", "Backspace", "Tab", "Shift+Tab",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del",
// "F1" to "F12", "Space", "Ctrl+A" to "Ctrl+Z", "Alt+A" to "Alt+Z", or a single character.
std::optional<KeyCode> keyFromName(std::string_view name);

// The name keyFromName knows this key by: the key's own name where it has one
// ("Backspace" rather than "Ctrl+H", "Space" rather than " "), else "Ctrl+A" to
// "Ctrl+Z" or the character typed. None for a key no name stands for (an Alt
// combination, a character with another scan code than the one it is typed with).
std::optional<std::string> keyName(KeyCode key);

}  // namespace tui
