#include "terminal/stand_ins.h"

#include <tui/cp437.h>

namespace tui::terminal {
namespace {

constexpr StandIn lines(char byte) {
    return {byte, true};
}
constexpr StandIn plain(char byte) {
    return {byte, false};
}

// Box drawing by the arms it has: double and mixed lines become single ones.
constexpr StandIn boxDrawing(char32_t codePoint) {
    switch (codePoint) {
        case 0x2500:
        case 0x2550:
            return lines('q');  // ─
        case 0x2502:
        case 0x2551:
            return lines('x');  // │
        case 0x250C:
        case 0x2552:
        case 0x2553:
        case 0x2554:
            return lines('l');  // ┌
        case 0x2510:
        case 0x2555:
        case 0x2556:
        case 0x2557:
            return lines('k');  // ┐
        case 0x2514:
        case 0x2558:
        case 0x2559:
        case 0x255A:
            return lines('m');  // └
        case 0x2518:
        case 0x255B:
        case 0x255C:
        case 0x255D:
            return lines('j');  // ┘
        case 0x251C:
        case 0x255E:
        case 0x255F:
        case 0x2560:
            return lines('t');  // ├
        case 0x2524:
        case 0x2561:
        case 0x2562:
        case 0x2563:
            return lines('u');  // ┤
        case 0x252C:
        case 0x2564:
        case 0x2565:
        case 0x2566:
            return lines('w');  // ┬
        case 0x2534:
        case 0x2567:
        case 0x2568:
        case 0x2569:
            return lines('v');  // ┴
        default:
            return lines('n');  // ┼ ╪ ╫ ╬
    }
}

// The shades and blocks become the line-drawing set's checkerboard, which
// shows both colours of the cell as the half blocks do.
constexpr StandIn standInForCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) return plain(static_cast<char>(codePoint));
    if (codePoint >= 0x2500 && codePoint <= 0x256C) return boxDrawing(codePoint);
    if (codePoint >= 0x2580 && codePoint <= 0x2593) return lines('a');
    switch (codePoint) {
        case 0x00B0:
            return lines('f');  // °
        case 0x00B1:
            return lines('g');  // ±
        case 0x2264:
            return lines('y');  // ≤
        case 0x2265:
            return lines('z');  // ≥
        case 0x03C0:
            return lines('{');  // π
        case 0x00A3:
            return lines('}');  // £
        case 0x2666:
            return lines('`');  // ♦
        case 0x221F:
            return lines('m');  // ∟
        case 0x00B7:
        case 0x2219:
        case 0x2022:
            return lines('~');  // · ∙ •
        case 0x263A:
        case 0x263B:
            return plain('@');
        case 0x2665:
            return plain('v');
        case 0x2663:
            return plain('%');
        case 0x2660:
            return plain('^');
        case 0x25D8:
        case 0x25D9:
        case 0x25A0:
            return plain('#');
        case 0x25CB:
            return plain('o');
        case 0x2642:
            return plain('m');
        case 0x2640:
            return plain('f');
        case 0x266A:
        case 0x266B:
            return plain('d');
        case 0x263C:
            return plain('*');
        case 0x25BA:
        case 0x2192:
            return plain('>');
        case 0x25C4:
        case 0x2190:
            return plain('<');
        case 0x2195:
        case 0x21A8:
            return plain('|');
        case 0x203C:
            return plain('!');
        case 0x00B6:
            return plain('P');
        case 0x00A7:
            return plain('S');
        case 0x25AC:
        case 0x2194:
        case 0x2310:
        case 0x00AC:
            return plain('-');
        case 0x2191:
        case 0x25B2:
        case 0x2302:
            return plain('^');
        case 0x2193:
        case 0x25BC:
            return plain('v');
        case 0x00C7:
            return plain('C');
        case 0x00E7:
        case 0x00A2:
            return plain('c');
        case 0x00FC:
        case 0x00FB:
        case 0x00F9:
        case 0x00FA:
        case 0x00B5:
            return plain('u');
        case 0x00E9:
        case 0x00EA:
        case 0x00EB:
        case 0x00E8:
        case 0x03B5:
            return plain('e');
        case 0x00E2:
        case 0x00E4:
        case 0x00E0:
        case 0x00E5:
        case 0x00E6:
        case 0x00E1:
        case 0x00AA:
        case 0x03B1:
            return plain('a');
        case 0x00EF:
        case 0x00EE:
        case 0x00EC:
        case 0x00ED:
            return plain('i');
        case 0x00C4:
        case 0x00C5:
        case 0x00C6:
            return plain('A');
        case 0x00C9:
        case 0x03A3:
            return plain('E');
        case 0x00F4:
        case 0x00F6:
        case 0x00F2:
        case 0x00F3:
        case 0x00BA:
        case 0x03C6:
            return plain('o');
        case 0x00D6:
        case 0x03A6:
        case 0x0398:
        case 0x03A9:
            return plain('O');
        case 0x00DC:
            return plain('U');
        case 0x00FF:
            return plain('y');
        case 0x00A5:
            return plain('Y');
        case 0x20A7:
            return plain('P');
        case 0x0192:
            return plain('f');
        case 0x00F1:
        case 0x2229:
        case 0x207F:
            return plain('n');
        case 0x00D1:
            return plain('N');
        case 0x00BF:
        case 0x00BD:
        case 0x00BC:
            return plain('?');
        case 0x00A1:
            return plain('!');
        case 0x00AB:
            return plain('<');
        case 0x00BB:
            return plain('>');
        case 0x00DF:
            return plain('B');
        case 0x0393:
            return plain('G');
        case 0x03C3:
            return plain('s');
        case 0x03C4:
            return plain('t');
        case 0x03B4:
            return plain('d');
        case 0x221E:
            return plain('8');
        case 0x2261:
            return plain('=');
        case 0x2320:
            return plain('(');
        case 0x2321:
            return plain(')');
        case 0x00F7:
            return plain('/');
        case 0x2248:
            return plain('~');
        case 0x221A:
            return plain('v');
        case 0x00B2:
            return plain('2');
        default:
            return plain(' ');  // the no-break space
    }
}

constexpr std::uint8_t LIGHT_SHADE = 176;  // ░, never ambiguous

// The ASCII or ░ for a glyph whose stand-in is in the line-drawing set.
constexpr std::uint8_t narrowForLineDrawing(char byte) {
    switch (byte) {
        case 'q':
            return '-';
        case 'x':
            return '|';
        case 'a':
            return LIGHT_SHADE;
        case 'f':
            return 'o';  // °
        case 'y':
            return '<';
        case 'z':
            return '>';
        case '{':
            return 'n';  // π
        case '}':
            return 'L';  // £
        case '`':
            return '*';  // ♦
        case '~':
            return '.';  // · ∙ •
        default:
            return '+';  // corners, crossings and ±
    }
}

}  // namespace

StandIn standInFor(std::uint8_t code) {
    return standInForCodePoint(cp437Glyph(code).codePoint);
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
        const auto original = static_cast<std::uint8_t>(code);
        codes[code] = original;
        if (set != GlyphSet::AmbiguousNarrow || !cp437Glyph(original).ambiguousWidth) continue;
        const StandIn standIn = standInFor(original);
        codes[code] = standIn.lineDrawing ? narrowForLineDrawing(standIn.byte)
                                          : static_cast<std::uint8_t>(standIn.byte);
    }
    return codes;
}

}  // namespace tui::terminal
