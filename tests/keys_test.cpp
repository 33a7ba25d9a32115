/*
 * Checks that key names and single characters turn into 16-bit key codes with the scan code in the
 * high byte and the character in the low byte.
 */
#include <gtest/gtest.h>

#include <tui/keys.h>

namespace tui {
namespace {

TEST(Keys, NamesGiveTheBiosCodes) {
    // Keys without a character have a zero low byte, as in Up, 0x4800. Ctrl keeps the scan code
    // and changes the character: a is 0x1E61, Ctrl+A is 0x1E01.
    const std::pair<const char*, KeyCode> cases[] = {
        {"Enter", 0x1C0D},     {"Esc", 0x011B},  {"Backspace", 0x0E08}, {"Tab", 0x0F09},
        {"Up", 0x4800},        {"Down", 0x5000}, {"Left", 0x4B00},      {"Right", 0x4D00},
        {"Home", 0x4700},      {"End", 0x4F00},  {"PgUp", 0x4900},      {"PgDn", 0x5100},
        {"Ins", 0x5200},       {"Del", 0x5300},  {"F1", 0x3B00},        {"F10", 0x4400},
        {"F11", 0x8500},       {"F12", 0x8600},  {"Space", 0x3920},     {"a", 0x1E61},
        {"A", 0x1E41},         {"7", 0x0837},    {"0", 0x0B30},         {"-", 0x0C2D},
        {"+", 0x0D2B},         {".", 0x342E},    {"Ctrl+A", 0x1E01},    {"Ctrl+Z", 0x2C1A},
        {"Shift+Tab", 0x0F00},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(keyFromName(name), code) << name;
    }
    // An unknown or empty name gives no value rather than code 0.
    EXPECT_FALSE(keyFromName("Sideways").has_value());
    EXPECT_FALSE(keyFromName("").has_value());
}

TEST(Keys, CharactersBeyondAsciiComeWithScanCodeZero) {
    EXPECT_EQ(keyForCharacter(0x82), 0x0082);
    EXPECT_EQ(keyForCharacter(255), 0x00FF);
}

}  // namespace
}  // namespace tui
