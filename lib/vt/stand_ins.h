// Narrow stand-ins for code page 437 glyphs, for terminals that cannot be
// sent the Unicode ones.
//
// A terminal that does not decode UTF-8 takes some of its bytes for C1
// controls (0x84 is a line feed, 0x96 starts a protected area), so it gets
// only ASCII: the frames and shades from the VT100 line-drawing set (ESC ( 0,
// single lines for the double ones) and a plain character for everything
// else. A terminal that draws the glyphs of East Asian ambiguous width two
// columns wide draws the line-drawing set wide too (it shows those as the
// same ambiguous glyphs): there the ambiguous glyphs become other code page
// 437 glyphs that every terminal draws narrow, ASCII for frames and letters
// and the light shade for the shades and blocks, so none covers its
// neighbour. Both stand-ins of every code are columns of the code page's
// one table (see tui/cp437.h).
//
// What an 8-bit terminal can show beyond ASCII depends on its set, which no
// answer of the terminal names: the locale's set (LC_CTYPE) is taken for it,
// as the user set both up together. Its characters from 0xA0 up (é, ü, £ in
// Latin-1) go as their bytes in place of their stand-ins.
#pragma once

#include <array>
#include <cstdint>

namespace tui::terminal {

enum class GlyphSet {
    Unicode,          // every glyph as UTF-8
    AmbiguousNarrow,  // UTF-8, but narrow glyphs for those of ambiguous width
    Ascii,            // stand-ins for every glyph outside ASCII
};

struct StandIn {
    char byte;         // 0x20 to 0x7E
    bool lineDrawing;  // the byte means its glyph in the line-drawing set
};

// The stand-in of a code; for ASCII codes the code itself.
StandIn standInFor(std::uint8_t code);

// Which codes the set draws with their stand-ins.
std::array<bool, 256> standInCodes(GlyphSet set);

// The code whose glyph the set draws for each code: itself, but for the
// ambiguous glyphs of GlyphSet::AmbiguousNarrow.
std::array<std::uint8_t, 256> drawnCodes(GlyphSet set);

// For a terminal in an 8-bit character set: the byte that draws each code's
// glyph in that set, from 0xA0 up, or 0 where the set has none there. ASCII
// glyphs have 0: they go as themselves anyway.
using EightBitCharacters = std::array<std::uint8_t, 256>;

// The characters of the locale's set (LC_CTYPE as setlocale last set it, the
// set file names use); none at all for UTF-8, another multi-byte set or the
// "C" locale.
EightBitCharacters localeEightBitCharacters();

// The characters of ISO-8859-1, whose bytes are the Unicode code points.
EightBitCharacters latinOneCharacters();

// An 8-bit set as a whole: the Unicode character of each byte from 0xA0 to
// 0xFF, or 0 where the set has none there; for characters beyond code page
// 437 (ø, ł) on a terminal in that set.
using EightBitSet = std::array<char32_t, 96>;
inline constexpr int EIGHT_BIT_SET_FIRST = 0xA0;

// The locale's set, as for localeEightBitCharacters; none at all for UTF-8,
// another multi-byte set or the "C" locale.
EightBitSet localeEightBitSet();
// ISO-8859-1, whose bytes are the Unicode code points.
EightBitSet latinOneSet();

// The bytes the line-drawing set draws differently from ASCII; any other
// byte means the same in both.
constexpr bool changedByLineDrawing(char byte) {
    return byte >= 0x5F && byte <= 0x7E;
}

}  // namespace tui::terminal
