#include <array>
#include <cctype>

#include <tui/keys.h>

namespace tui {
namespace {

// US layout scan codes of the printable ASCII characters 32 to 126.
constexpr std::array<std::uint8_t, 95> PRINTABLE_SCAN_CODES = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

constexpr std::array<NamedKey, 28> NAMED_KEYS = {{
    {"Enter", keys::ENTER},
    {"Esc", keys::ESC},
    {"Backspace", keys::BACKSPACE},
    {"Tab", keys::TAB},
    {"Up", keys::UP},
    {"Down", keys::DOWN},
    {"Left", keys::LEFT},
    {"Right", keys::RIGHT},
    {"Home", keys::HOME},
    {"End", keys::END},
    {"PgUp", keys::PAGE_UP},
    {"PgDn", keys::PAGE_DOWN},
    {"Ins", keys::INSERT},
    {"Del", keys::DELETE},
    {"F1", keys::F1},
    {"F2", keys::F2},
    {"F3", keys::F3},
    {"F4", keys::F4},
    {"F5", keys::F5},
    {"F6", keys::F6},
    {"F7", keys::F7},
    {"F8", keys::F8},
    {"F9", keys::F9},
    {"F10", keys::F10},
    {"F11", keys::F11},
    {"F12", keys::F12},
    {"Space", keys::SPACE},
    {"Shift+Tab", keys::SHIFT_TAB},
}};

}  // namespace

KeyCode keyForCharacter(std::uint8_t character) {
    switch (character) {
        case 8:
            return keys::BACKSPACE;
        case 9:
            return keys::TAB;
        case 13:
            return keys::ENTER;
        case 27:
            return keys::ESC;
        default:
            break;
    }
    if (character >= 1 && character <= 26) {
        const std::uint8_t letterScan = PRINTABLE_SCAN_CODES['a' + character - 1 - 32];
        return makeKey(letterScan, character);
    }
    if (character >= 32 && character <= 126) {
        return makeKey(PRINTABLE_SCAN_CODES[character - 32], character);
    }
    return makeKey(0, character);
}

KeyCode ctrlKey(char letter) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    return keyForCharacter(static_cast<std::uint8_t>(lower - 'a' + 1));
}

KeyCode altKey(char letter) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    return makeKey(PRINTABLE_SCAN_CODES[static_cast<std::size_t>(lower - 32)], 0);
}

std::optional<char> altLetter(KeyCode key) {
    if (keyCharacter(key) != 0 || key == 0) return std::nullopt;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (altKey(letter) == key) return letter;
    }
    return std::nullopt;
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.name == name) return named.key;
    }
    const bool endsInLetter =
        !name.empty() && std::isalpha(static_cast<unsigned char>(name.back()));
    if (endsInLetter && name.size() == 6 && name.starts_with("Ctrl+")) return ctrlKey(name.back());
    if (endsInLetter && name.size() == 5 && name.starts_with("Alt+")) return altKey(name.back());
    if (name.size() == 1) return keyForCharacter(static_cast<std::uint8_t>(name[0]));
    return std::nullopt;
}

std::optional<std::string> keyName(KeyCode key) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.key == key) return std::string(named.name);
    }
    const std::uint8_t character = keyCharacter(key);
    if (keyForCharacter(character) != key) return std::nullopt;
    if (character >= 1 && character <= 26) {
        return std::string("Ctrl+") + static_cast<char>('A' + character - 1);
    }
    if (character > ' ' && character <= '~') return std::string(1, static_cast<char>(character));
    return std::nullopt;
}

}  // namespace tui
