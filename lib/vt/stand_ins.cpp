/*
 * Builds the lookup tables that decide which byte or glyph stands for a character on a terminal
 * that cannot show it as UTF-8 or would draw it too wide. The tables by code page 437 code draw on
 * cp437Glyph, while the two EightBitSet tables run the other way, from a terminal byte to its
 * character. Nothing is kept between calls, but the locale tables follow the LC_CTYPE in force
 * when they are made, so setlocale has to come first.
 */
#include "vt/stand_ins.h"

#include <cstdlib>
#include <cwchar>
#include <string_view>

#include <tui/cp437.h>

namespace tui::terminal {

StandIn standInFor(std::uint8_t code) {
    const Cp437Glyph& glyph = cp437Glyph(code);
    if (glyph.lineDrawing != 0) return {glyph.lineDrawing, true};
    return {static_cast<char>(glyph.standIn), false};
}

std::array<bool, 256> standInCodes(GlyphSet set) {
    std::array<bool, 256> codes{};
    for (int code = 0; code < 256; ++code) {
        const Cp437Glyph& glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        // The test is on the glyph's code point, not on the code, so a code below 0x80 with a
        // glyph beyond ASCII counts too.
        codes[code] = set == GlyphSet::Ascii && glyph.codePoint >= 0x80;
    }
    return codes;
}

std::array<std::uint8_t, 256> drawnCodes(GlyphSet set) {
    std::array<std::uint8_t, 256> codes{};
    for (int code = 0; code < 256; ++code) {
        const Cp437Glyph& glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        const bool replaced = set == GlyphSet::AmbiguousNarrow && glyph.ambiguousWidth;
        codes[code] = replaced ? glyph.standIn : static_cast<std::uint8_t>(code);
    }
    return codes;
}

// From 0xA0 up: below, an 8-bit terminal takes 0x80 to 0x9F for C1 controls.
EightBitCharacters localeEightBitCharacters() {
    EightBitCharacters characters{};
    for (int code = 0; code < 256; ++code) {
        if (cp437Glyph(static_cast<std::uint8_t>(code)).codePoint < 0x80) continue;
        const char cp437 = static_cast<char>(code);
        const std::optional<std::string> bytes = cp437ToLocaleCharset(std::string_view(&cp437, 1));
        // A failed conversion or one of several bytes leaves 0, so under UTF-8 the table stays
        // empty.
        if (!bytes || bytes->size() != 1) continue;
        const auto byte = static_cast<std::uint8_t>((*bytes)[0]);
        if (byte >= 0xA0) characters[code] = byte;
    }
    return characters;
}

EightBitCharacters latinOneCharacters() {
    EightBitCharacters characters{};
    for (int code = 0; code < 256; ++code) {
        const char32_t codePoint = cp437Glyph(static_cast<std::uint8_t>(code)).codePoint;
        if (codePoint >= 0xA0 && codePoint <= 0xFF) {
            // Code 0x82 is é, U+00E9, so its entry becomes 0xE9.
            characters[code] = static_cast<std::uint8_t>(codePoint);
        }
    }
    return characters;
}

}  // namespace tui::terminal

namespace tui::terminal {

EightBitSet localeEightBitSet() {
    EightBitSet set{};
    // A multi-byte set has no characters of one byte beyond ASCII.
    if (MB_CUR_MAX > 1) return set;
    for (int byte = EIGHT_BIT_SET_FIRST; byte <= 0xFF; ++byte) {
        const char character = static_cast<char>(byte);
        // A fresh state for each byte keeps a failed or incomplete conversion from affecting the
        // next.
        std::mbstate_t state{};
        wchar_t wide = 0;
        if (std::mbrtowc(&wide, &character, 1, &state) != 1) continue;
        if (static_cast<char32_t>(wide) < 0xA0) continue;
        set[static_cast<std::size_t>(byte - EIGHT_BIT_SET_FIRST)] = static_cast<char32_t>(wide);
    }
    return set;
}

EightBitSet latinOneSet() {
    EightBitSet set{};
    for (int byte = EIGHT_BIT_SET_FIRST; byte <= 0xFF; ++byte)
        set[static_cast<std::size_t>(byte - EIGHT_BIT_SET_FIRST)] = static_cast<char32_t>(byte);
    return set;
}

}  // namespace tui::terminal
