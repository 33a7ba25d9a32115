#include <algorithm>
#include <climits>
#include <cwchar>

#include <tui/cp437.h>

// The conversion to the locale's character set goes through wchar_t, which
// the C library holds as the Unicode code point.
static_assert(sizeof(wchar_t) >= 4, "wchar_t must hold every Unicode code point");

namespace tui {
namespace {

constexpr bool AMBIGUOUS = true;  // East Asian width Ambiguous: wide in CJK terminals
constexpr bool NARROW = false;
constexpr std::uint8_t SHADE = 176;  // ░, narrow everywhere

// Everything about one code: its Unicode character (0 is drawn as a space: a
// PC shows an empty cell there), whether that character is of ambiguous
// width, its narrow stand-in and its stand-in in the line-drawing set.
struct Row {
    char32_t codePoint;
    bool ambiguousWidth;
    std::uint8_t standIn;
    char lineDrawing;
};

// Box drawing keeps its arms, double and mixed lines drawn single; the shades
// and half blocks become the checkerboard, which shows both colours of the
// cell, but the dark shade, the walls of a maze, is the dense '#', so that
// walls stand apart from the half blocks of the desktop around them.
// clang-format off
constexpr std::array<Row, 256> ROWS = {{
    {0x0020, NARROW,    ' ',   0},   // 00 shown as a space
    {0x263A, NARROW,    '@',   0},   // 01 ☺
    {0x263B, NARROW,    '@',   0},   // 02 ☻
    {0x2665, AMBIGUOUS, 'v',   0},   // 03 ♥
    {0x2666, NARROW,    '*',   '`'}, // 04 ♦
    {0x2663, AMBIGUOUS, '%',   0},   // 05 ♣
    {0x2660, AMBIGUOUS, '^',   0},   // 06 ♠
    {0x2022, AMBIGUOUS, '.',   '~'}, // 07 •
    {0x25D8, NARROW,    '#',   0},   // 08 ◘
    {0x25CB, AMBIGUOUS, 'o',   0},   // 09 ○
    {0x25D9, NARROW,    '#',   0},   // 0A ◙
    {0x2642, AMBIGUOUS, 'm',   0},   // 0B ♂
    {0x2640, AMBIGUOUS, 'f',   0},   // 0C ♀
    {0x266A, AMBIGUOUS, 'd',   0},   // 0D ♪
    {0x266B, NARROW,    'd',   0},   // 0E ♫
    {0x263C, NARROW,    '*',   0},   // 0F ☼
    {0x25BA, NARROW,    '>',   0},   // 10 ►
    {0x25C4, NARROW,    '<',   0},   // 11 ◄
    {0x2195, AMBIGUOUS, '|',   0},   // 12 ↕
    {0x203C, NARROW,    '!',   0},   // 13 ‼
    {0x00B6, AMBIGUOUS, 'P',   0},   // 14 ¶
    {0x00A7, AMBIGUOUS, 'S',   0},   // 15 §
    {0x25AC, NARROW,    '-',   0},   // 16 ▬
    {0x21A8, NARROW,    '|',   0},   // 17 ↨
    {0x2191, AMBIGUOUS, '^',   0},   // 18 ↑
    {0x2193, AMBIGUOUS, 'v',   0},   // 19 ↓
    {0x2192, AMBIGUOUS, '>',   0},   // 1A →
    {0x2190, AMBIGUOUS, '<',   0},   // 1B ←
    {0x221F, AMBIGUOUS, '+',   'm'}, // 1C ∟
    {0x2194, AMBIGUOUS, '-',   0},   // 1D ↔
    {0x25B2, AMBIGUOUS, '^',   0},   // 1E ▲
    {0x25BC, AMBIGUOUS, 'v',   0},   // 1F ▼
    {0x0020, NARROW,    ' ',   0},   // 20 space
    {0x0021, NARROW,    '!',   0},   // 21 !
    {0x0022, NARROW,    '"',   0},   // 22 "
    {0x0023, NARROW,    '#',   0},   // 23 #
    {0x0024, NARROW,    '$',   0},   // 24 $
    {0x0025, NARROW,    '%',   0},   // 25 %
    {0x0026, NARROW,    '&',   0},   // 26 &
    {0x0027, NARROW,    '\'',  0},   // 27 '
    {0x0028, NARROW,    '(',   0},   // 28 (
    {0x0029, NARROW,    ')',   0},   // 29 )
    {0x002A, NARROW,    '*',   0},   // 2A *
    {0x002B, NARROW,    '+',   0},   // 2B +
    {0x002C, NARROW,    ',',   0},   // 2C ,
    {0x002D, NARROW,    '-',   0},   // 2D -
    {0x002E, NARROW,    '.',   0},   // 2E .
    {0x002F, NARROW,    '/',   0},   // 2F /
    {0x0030, NARROW,    '0',   0},   // 30 0
    {0x0031, NARROW,    '1',   0},   // 31 1
    {0x0032, NARROW,    '2',   0},   // 32 2
    {0x0033, NARROW,    '3',   0},   // 33 3
    {0x0034, NARROW,    '4',   0},   // 34 4
    {0x0035, NARROW,    '5',   0},   // 35 5
    {0x0036, NARROW,    '6',   0},   // 36 6
    {0x0037, NARROW,    '7',   0},   // 37 7
    {0x0038, NARROW,    '8',   0},   // 38 8
    {0x0039, NARROW,    '9',   0},   // 39 9
    {0x003A, NARROW,    ':',   0},   // 3A :
    {0x003B, NARROW,    ';',   0},   // 3B ;
    {0x003C, NARROW,    '<',   0},   // 3C <
    {0x003D, NARROW,    '=',   0},   // 3D =
    {0x003E, NARROW,    '>',   0},   // 3E >
    {0x003F, NARROW,    '?',   0},   // 3F ?
    {0x0040, NARROW,    '@',   0},   // 40 @
    {0x0041, NARROW,    'A',   0},   // 41 A
    {0x0042, NARROW,    'B',   0},   // 42 B
    {0x0043, NARROW,    'C',   0},   // 43 C
    {0x0044, NARROW,    'D',   0},   // 44 D
    {0x0045, NARROW,    'E',   0},   // 45 E
    {0x0046, NARROW,    'F',   0},   // 46 F
    {0x0047, NARROW,    'G',   0},   // 47 G
    {0x0048, NARROW,    'H',   0},   // 48 H
    {0x0049, NARROW,    'I',   0},   // 49 I
    {0x004A, NARROW,    'J',   0},   // 4A J
    {0x004B, NARROW,    'K',   0},   // 4B K
    {0x004C, NARROW,    'L',   0},   // 4C L
    {0x004D, NARROW,    'M',   0},   // 4D M
    {0x004E, NARROW,    'N',   0},   // 4E N
    {0x004F, NARROW,    'O',   0},   // 4F O
    {0x0050, NARROW,    'P',   0},   // 50 P
    {0x0051, NARROW,    'Q',   0},   // 51 Q
    {0x0052, NARROW,    'R',   0},   // 52 R
    {0x0053, NARROW,    'S',   0},   // 53 S
    {0x0054, NARROW,    'T',   0},   // 54 T
    {0x0055, NARROW,    'U',   0},   // 55 U
    {0x0056, NARROW,    'V',   0},   // 56 V
    {0x0057, NARROW,    'W',   0},   // 57 W
    {0x0058, NARROW,    'X',   0},   // 58 X
    {0x0059, NARROW,    'Y',   0},   // 59 Y
    {0x005A, NARROW,    'Z',   0},   // 5A Z
    {0x005B, NARROW,    '[',   0},   // 5B [
    {0x005C, NARROW,    '\\',  0},   // 5C backslash
    {0x005D, NARROW,    ']',   0},   // 5D ]
    {0x005E, NARROW,    '^',   0},   // 5E ^
    {0x005F, NARROW,    '_',   0},   // 5F _
    {0x0060, NARROW,    '`',   0},   // 60 `
    {0x0061, NARROW,    'a',   0},   // 61 a
    {0x0062, NARROW,    'b',   0},   // 62 b
    {0x0063, NARROW,    'c',   0},   // 63 c
    {0x0064, NARROW,    'd',   0},   // 64 d
    {0x0065, NARROW,    'e',   0},   // 65 e
    {0x0066, NARROW,    'f',   0},   // 66 f
    {0x0067, NARROW,    'g',   0},   // 67 g
    {0x0068, NARROW,    'h',   0},   // 68 h
    {0x0069, NARROW,    'i',   0},   // 69 i
    {0x006A, NARROW,    'j',   0},   // 6A j
    {0x006B, NARROW,    'k',   0},   // 6B k
    {0x006C, NARROW,    'l',   0},   // 6C l
    {0x006D, NARROW,    'm',   0},   // 6D m
    {0x006E, NARROW,    'n',   0},   // 6E n
    {0x006F, NARROW,    'o',   0},   // 6F o
    {0x0070, NARROW,    'p',   0},   // 70 p
    {0x0071, NARROW,    'q',   0},   // 71 q
    {0x0072, NARROW,    'r',   0},   // 72 r
    {0x0073, NARROW,    's',   0},   // 73 s
    {0x0074, NARROW,    't',   0},   // 74 t
    {0x0075, NARROW,    'u',   0},   // 75 u
    {0x0076, NARROW,    'v',   0},   // 76 v
    {0x0077, NARROW,    'w',   0},   // 77 w
    {0x0078, NARROW,    'x',   0},   // 78 x
    {0x0079, NARROW,    'y',   0},   // 79 y
    {0x007A, NARROW,    'z',   0},   // 7A z
    {0x007B, NARROW,    '{',   0},   // 7B {
    {0x007C, NARROW,    '|',   0},   // 7C |
    {0x007D, NARROW,    '}',   0},   // 7D }
    {0x007E, NARROW,    '~',   0},   // 7E ~
    {0x2302, NARROW,    '^',   0},   // 7F ⌂
    {0x00C7, NARROW,    'C',   0},   // 80 Ç
    {0x00FC, AMBIGUOUS, 'u',   0},   // 81 ü
    {0x00E9, AMBIGUOUS, 'e',   0},   // 82 é
    {0x00E2, NARROW,    'a',   0},   // 83 â
    {0x00E4, NARROW,    'a',   0},   // 84 ä
    {0x00E0, AMBIGUOUS, 'a',   0},   // 85 à
    {0x00E5, NARROW,    'a',   0},   // 86 å
    {0x00E7, NARROW,    'c',   0},   // 87 ç
    {0x00EA, AMBIGUOUS, 'e',   0},   // 88 ê
    {0x00EB, NARROW,    'e',   0},   // 89 ë
    {0x00E8, AMBIGUOUS, 'e',   0},   // 8A è
    {0x00EF, NARROW,    'i',   0},   // 8B ï
    {0x00EE, NARROW,    'i',   0},   // 8C î
    {0x00EC, AMBIGUOUS, 'i',   0},   // 8D ì
    {0x00C4, NARROW,    'A',   0},   // 8E Ä
    {0x00C5, NARROW,    'A',   0},   // 8F Å
    {0x00C9, NARROW,    'E',   0},   // 90 É
    {0x00E6, AMBIGUOUS, 'a',   0},   // 91 æ
    {0x00C6, AMBIGUOUS, 'A',   0},   // 92 Æ
    {0x00F4, NARROW,    'o',   0},   // 93 ô
    {0x00F6, NARROW,    'o',   0},   // 94 ö
    {0x00F2, AMBIGUOUS, 'o',   0},   // 95 ò
    {0x00FB, NARROW,    'u',   0},   // 96 û
    {0x00F9, AMBIGUOUS, 'u',   0},   // 97 ù
    {0x00FF, NARROW,    'y',   0},   // 98 ÿ
    {0x00D6, NARROW,    'O',   0},   // 99 Ö
    {0x00DC, NARROW,    'U',   0},   // 9A Ü
    {0x00A2, NARROW,    'c',   0},   // 9B ¢
    {0x00A3, NARROW,    'L',   '}'}, // 9C £
    {0x00A5, NARROW,    'Y',   0},   // 9D ¥
    {0x20A7, NARROW,    'P',   0},   // 9E ₧
    {0x0192, NARROW,    'f',   0},   // 9F ƒ
    {0x00E1, AMBIGUOUS, 'a',   0},   // A0 á
    {0x00ED, AMBIGUOUS, 'i',   0},   // A1 í
    {0x00F3, AMBIGUOUS, 'o',   0},   // A2 ó
    {0x00FA, AMBIGUOUS, 'u',   0},   // A3 ú
    {0x00F1, NARROW,    'n',   0},   // A4 ñ
    {0x00D1, NARROW,    'N',   0},   // A5 Ñ
    {0x00AA, AMBIGUOUS, 'a',   0},   // A6 ª
    {0x00BA, AMBIGUOUS, 'o',   0},   // A7 º
    {0x00BF, AMBIGUOUS, '?',   0},   // A8 ¿
    {0x2310, NARROW,    '-',   0},   // A9 ⌐
    {0x00AC, NARROW,    '-',   0},   // AA ¬
    {0x00BD, AMBIGUOUS, '?',   0},   // AB ½
    {0x00BC, AMBIGUOUS, '?',   0},   // AC ¼
    {0x00A1, AMBIGUOUS, '!',   0},   // AD ¡
    {0x00AB, NARROW,    '<',   0},   // AE «
    {0x00BB, NARROW,    '>',   0},   // AF »
    {0x2591, NARROW,    SHADE, 'a'}, // B0 ░
    {0x2592, AMBIGUOUS, SHADE, 'a'}, // B1 ▒
    {0x2593, AMBIGUOUS, '#',   0},   // B2 ▓
    {0x2502, AMBIGUOUS, '|',   'x'}, // B3 │
    {0x2524, AMBIGUOUS, '+',   'u'}, // B4 ┤
    {0x2561, AMBIGUOUS, '+',   'u'}, // B5 ╡
    {0x2562, AMBIGUOUS, '+',   'u'}, // B6 ╢
    {0x2556, AMBIGUOUS, '+',   'k'}, // B7 ╖
    {0x2555, AMBIGUOUS, '+',   'k'}, // B8 ╕
    {0x2563, AMBIGUOUS, '+',   'u'}, // B9 ╣
    {0x2551, AMBIGUOUS, '|',   'x'}, // BA ║
    {0x2557, AMBIGUOUS, '+',   'k'}, // BB ╗
    {0x255D, AMBIGUOUS, '+',   'j'}, // BC ╝
    {0x255C, AMBIGUOUS, '+',   'j'}, // BD ╜
    {0x255B, AMBIGUOUS, '+',   'j'}, // BE ╛
    {0x2510, AMBIGUOUS, '+',   'k'}, // BF ┐
    {0x2514, AMBIGUOUS, '+',   'm'}, // C0 └
    {0x2534, AMBIGUOUS, '+',   'v'}, // C1 ┴
    {0x252C, AMBIGUOUS, '+',   'w'}, // C2 ┬
    {0x251C, AMBIGUOUS, '+',   't'}, // C3 ├
    {0x2500, AMBIGUOUS, '-',   'q'}, // C4 ─
    {0x253C, AMBIGUOUS, '+',   'n'}, // C5 ┼
    {0x255E, AMBIGUOUS, '+',   't'}, // C6 ╞
    {0x255F, AMBIGUOUS, '+',   't'}, // C7 ╟
    {0x255A, AMBIGUOUS, '+',   'm'}, // C8 ╚
    {0x2554, AMBIGUOUS, '+',   'l'}, // C9 ╔
    {0x2569, AMBIGUOUS, '+',   'v'}, // CA ╩
    {0x2566, AMBIGUOUS, '+',   'w'}, // CB ╦
    {0x2560, AMBIGUOUS, '+',   't'}, // CC ╠
    {0x2550, AMBIGUOUS, '-',   'q'}, // CD ═
    {0x256C, AMBIGUOUS, '+',   'n'}, // CE ╬
    {0x2567, AMBIGUOUS, '+',   'v'}, // CF ╧
    {0x2568, AMBIGUOUS, '+',   'v'}, // D0 ╨
    {0x2564, AMBIGUOUS, '+',   'w'}, // D1 ╤
    {0x2565, AMBIGUOUS, '+',   'w'}, // D2 ╥
    {0x2559, AMBIGUOUS, '+',   'm'}, // D3 ╙
    {0x2558, AMBIGUOUS, '+',   'm'}, // D4 ╘
    {0x2552, AMBIGUOUS, '+',   'l'}, // D5 ╒
    {0x2553, AMBIGUOUS, '+',   'l'}, // D6 ╓
    {0x256B, AMBIGUOUS, '+',   'n'}, // D7 ╫
    {0x256A, AMBIGUOUS, '+',   'n'}, // D8 ╪
    {0x2518, AMBIGUOUS, '+',   'j'}, // D9 ┘
    {0x250C, AMBIGUOUS, '+',   'l'}, // DA ┌
    {0x2588, AMBIGUOUS, SHADE, 'a'}, // DB █
    {0x2584, AMBIGUOUS, SHADE, 'a'}, // DC ▄
    {0x258C, AMBIGUOUS, SHADE, 'a'}, // DD ▌
    {0x2590, NARROW,    SHADE, 'a'}, // DE ▐
    {0x2580, AMBIGUOUS, SHADE, 'a'}, // DF ▀
    {0x03B1, AMBIGUOUS, 'a',   0},   // E0 α
    {0x00DF, AMBIGUOUS, 'B',   0},   // E1 ß
    {0x0393, AMBIGUOUS, 'G',   0},   // E2 Γ
    {0x03C0, AMBIGUOUS, 'n',   '{'}, // E3 π
    {0x03A3, AMBIGUOUS, 'E',   0},   // E4 Σ
    {0x03C3, AMBIGUOUS, 's',   0},   // E5 σ
    {0x00B5, NARROW,    'u',   0},   // E6 µ
    {0x03C4, AMBIGUOUS, 't',   0},   // E7 τ
    {0x03A6, AMBIGUOUS, 'O',   0},   // E8 Φ
    {0x0398, AMBIGUOUS, 'O',   0},   // E9 Θ
    {0x03A9, AMBIGUOUS, 'O',   0},   // EA Ω
    {0x03B4, AMBIGUOUS, 'd',   0},   // EB δ
    {0x221E, AMBIGUOUS, '8',   0},   // EC ∞
    {0x03C6, AMBIGUOUS, 'o',   0},   // ED φ
    {0x03B5, AMBIGUOUS, 'e',   0},   // EE ε
    {0x2229, AMBIGUOUS, 'n',   0},   // EF ∩
    {0x2261, AMBIGUOUS, '=',   0},   // F0 ≡
    {0x00B1, AMBIGUOUS, '+',   'g'}, // F1 ±
    {0x2265, AMBIGUOUS, '>',   'z'}, // F2 ≥
    {0x2264, AMBIGUOUS, '<',   'y'}, // F3 ≤
    {0x2320, NARROW,    '(',   0},   // F4 ⌠
    {0x2321, NARROW,    ')',   0},   // F5 ⌡
    {0x00F7, AMBIGUOUS, '/',   0},   // F6 ÷
    {0x2248, AMBIGUOUS, '~',   0},   // F7 ≈
    {0x00B0, AMBIGUOUS, 'o',   'f'}, // F8 °
    {0x2219, NARROW,    '.',   '~'}, // F9 ∙
    {0x00B7, AMBIGUOUS, '.',   '~'}, // FA ·
    {0x221A, AMBIGUOUS, 'v',   0},   // FB √
    {0x207F, AMBIGUOUS, 'n',   0},   // FC ⁿ
    {0x00B2, AMBIGUOUS, '2',   0},   // FD ²
    {0x25A0, AMBIGUOUS, '#',   0},   // FE ■
    {0x00A0, NARROW,    ' ',   0},   // FF no-break space
}};
// clang-format on

constexpr Cp437Glyph makeGlyph(const Row& row) {
    const char32_t codePoint = row.codePoint;
    Cp437Glyph glyph{codePoint, {}, 0, row.ambiguousWidth, row.standIn, row.lineDrawing};
    auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (codePoint < 0x80) {
        glyph.utf8Bytes = {byte(codePoint), 0, 0, 0};
        glyph.utf8Length = 1;
    } else if (codePoint < 0x800) {
        glyph.utf8Bytes = {byte(0xC0 | codePoint >> 6), byte(0x80 | (codePoint & 0x3F)), 0, 0};
        glyph.utf8Length = 2;
    } else {
        glyph.utf8Bytes = {byte(0xE0 | codePoint >> 12), byte(0x80 | (codePoint >> 6 & 0x3F)),
                           byte(0x80 | (codePoint & 0x3F)), 0};
        glyph.utf8Length = 3;
    }
    return glyph;
}

constexpr std::array<Cp437Glyph, 256> makeGlyphTable() {
    std::array<Cp437Glyph, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        table[code] = makeGlyph(ROWS[code]);
    }
    return table;
}

struct ReverseEntry {
    char32_t codePoint;
    std::uint8_t code;
};

// Code points in ascending order with their codes, for typed characters. Code
// 0 is left out: its space belongs to 32.
constexpr std::array<ReverseEntry, 255> makeReverseTable() {
    std::array<ReverseEntry, 255> table{};
    for (std::size_t code = 1; code < ROWS.size(); ++code) {
        table[code - 1] = {ROWS[code].codePoint, static_cast<std::uint8_t>(code)};
    }
    std::sort(table.begin(), table.end(),
              [](ReverseEntry a, ReverseEntry b) { return a.codePoint < b.codePoint; });
    return table;
}

constexpr std::array<ReverseEntry, 255> REVERSE_TABLE = makeReverseTable();

}  // namespace

constinit const std::array<Cp437Glyph, 256> CP437_GLYPHS = makeGlyphTable();

std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint) {
    const auto entry =
        std::lower_bound(REVERSE_TABLE.begin(), REVERSE_TABLE.end(), codePoint,
                         [](ReverseEntry e, char32_t wanted) { return e.codePoint < wanted; });
    if (entry == REVERSE_TABLE.end() || entry->codePoint != codePoint) return std::nullopt;
    return entry->code;
}

std::string cp437ToUtf8(std::string_view cp437Text) {
    std::string text;
    text.reserve(cp437Text.size() * 3);
    for (const char character : cp437Text) {
        text += cp437Glyph(static_cast<std::uint8_t>(character)).utf8();
    }
    return text;
}

namespace {

// Appends the glyph in the locale's character set; false when the set has no
// such character.
bool appendInLocaleCharset(std::uint8_t code, std::string& text) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length =
        std::wcrtomb(bytes, static_cast<wchar_t>(cp437Glyph(code).codePoint), &state);
    if (length == static_cast<std::size_t>(-1)) return false;
    text.append(bytes, length);
    return true;
}

}  // namespace

std::optional<std::string> cp437ToLocaleCharset(std::string_view cp437Text) {
    std::string text;
    for (const char character : cp437Text) {
        if (!appendInLocaleCharset(static_cast<std::uint8_t>(character), text)) return std::nullopt;
    }
    return text;
}

bool localeCharsetHolds(std::uint8_t code) {
    std::string ignored;
    return appendInLocaleCharset(code, ignored);
}

}  // namespace tui
