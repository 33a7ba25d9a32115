/*
 * Chooses from the code page 437 glyph table what replaces characters a glyph set does not draw,
 * for one code or as tables indexed by code.
 */
#include "terminal/stand_ins.h"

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
        codes[code] = set == GlyphSet::Ascii && glyph.codePoint >= 0x80;
    }
    return codes;
}

std::array<std::uint8_t, 256> drawnCodes(GlyphSet set) {
    std::array<std::uint8_t, 256> codes{};
    for (int code = 0; code < 256; ++code) {
        const Cp437Glyph& glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        // For any other set the table maps each code to itself.
        const bool replaced = set == GlyphSet::AmbiguousNarrow && glyph.ambiguousWidth;
        codes[code] = replaced ? glyph.standIn : static_cast<std::uint8_t>(code);
    }
    return codes;
}

}  // namespace tui::terminal
