// Code page 437, the character set of the PC text screen, and its way to a
// Unicode terminal.
//
// Every one of the 256 codes has a glyph, the control codes included (1 is a
// smiling face, 3 a heart, 127 a little house); only 0 shows as a space. The
// table keeps each glyph's UTF-8 bytes ready-made, so drawing a cell never
// encodes anything at run time, and its narrow stand-ins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tui {

// One code page 437 character as a Unicode terminal shows it.
struct Cp437Glyph {
    char32_t codePoint;
    std::array<char, 4> utf8Bytes;
    std::uint8_t utf8Length;
    // East Asian ambiguous width: some terminals (CJK locales) draw the glyph
    // two columns wide, so whoever draws it cannot trust the cursor after it.
    bool ambiguousWidth;
    // For a terminal that cannot be sent the glyph itself: a code whose glyph
    // every terminal draws one column wide (ASCII, or the light shade ░),
    std::uint8_t standIn;
    // and the byte that draws it in the VT100 line-drawing set (0x5F to
    // 0x7E), or 0 where that set has nothing like it.
    char lineDrawing;

    std::string_view utf8() const { return {utf8Bytes.data(), utf8Length}; }
};

// The glyphs of all 256 codes, indexed by the code.
extern const std::array<Cp437Glyph, 256> CP437_GLYPHS;

// The glyph of one code.
inline const Cp437Glyph& cp437Glyph(std::uint8_t code) {
    return CP437_GLYPHS[code];
}

// The code whose glyph is this code point, or none when code page 437 has no
// such character. The space is 32, never 0.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint);

// A code page 437 text (a typed file name, say) as UTF-8, glyph by glyph.
std::string cp437ToUtf8(std::string_view cp437Text);

// The same text in the character set of the process's locale (LC_CTYPE as
// setlocale last set it, the one nl_langinfo(CODESET) names: UTF-8 or an
// 8-bit set such as ISO-8859-1), as file names go to the file system; none
// when the set cannot hold one of its glyphs. In the "C" locale only ASCII
// is held.
std::optional<std::string> cp437ToLocaleCharset(std::string_view cp437Text);

// Whether the locale's character set holds the glyph of a code.
bool localeCharsetHolds(std::uint8_t code);

}  // namespace tui
