#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include <tui/cp437.h>

#include "made_locale.h"
#include "vt/stand_ins.h"

namespace tui {
namespace {

struct GlyphCase {
    std::uint8_t code;
    char32_t codePoint;
    const char* utf8;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << "code " << int(c.code);
}

class WellKnownGlyphs : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(WellKnownGlyphs, HaveTheirUnicodeCharacterAndUtf8Bytes) {
    const Cp437Glyph& glyph = cp437Glyph(GetParam().code);
    EXPECT_EQ(glyph.codePoint, GetParam().codePoint);
    EXPECT_EQ(glyph.utf8(), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cp437, WellKnownGlyphs,
    ::testing::Values(GlyphCase{0, U' ', " "}, GlyphCase{1, U'☺', "\xe2\x98\xba"},
                      GlyphCase{3, U'♥', "\xe2\x99\xa5"}, GlyphCase{65, U'A', "A"},
                      GlyphCase{127, U'⌂', "\xe2\x8c\x82"}, GlyphCase{130, U'é', "\xc3\xa9"},
                      GlyphCase{176, U'░', "\xe2\x96\x91"}, GlyphCase{177, U'▒', "\xe2\x96\x92"},
                      GlyphCase{178, U'▓', "\xe2\x96\x93"}, GlyphCase{196, U'─', "\xe2\x94\x80"},
                      GlyphCase{201, U'╔', "\xe2\x95\x94"}, GlyphCase{219, U'█', "\xe2\x96\x88"},
                      GlyphCase{220, U'▄', "\xe2\x96\x84"}, GlyphCase{249, U'∙', "\xe2\x88\x99"},
                      GlyphCase{250, U'·', "\xc2\xb7"}, GlyphCase{254, U'■', "\xe2\x96\xa0"},
                      GlyphCase{255, U'\u00A0', "\xc2\xa0"}));

TEST(Cp437, MarksTheGlyphsThatSomeTerminalsDrawTwoColumnsWide) {
    for (const std::uint8_t code : {3, 196, 201, 219, 220, 224, 254}) {
        EXPECT_TRUE(cp437Glyph(code).ambiguousWidth) << int(code);
    }
    for (const std::uint8_t code : {0, 1, 65, 127, 128, 176, 222, 249, 255}) {
        EXPECT_FALSE(cp437Glyph(code).ambiguousWidth) << int(code);
    }
}

bool printableAscii(int byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

// What a terminal that cannot take the glyph gets must be narrow wherever it
// goes: printable ASCII or the light shade for the narrow stand-in, one of
// the bytes the line-drawing set redraws for the other; an 8-bit terminal,
// which gets the line-drawing stand-in where there is one, gets ASCII where
// there is none.
TEST(Cp437, EveryStandInIsNarrowOnEveryTerminal) {
    constexpr std::uint8_t LIGHT_SHADE = 176;
    for (int code = 0; code < 256; ++code) {
        const Cp437Glyph& glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(printableAscii(glyph.standIn) || glyph.standIn == LIGHT_SHADE) << code;
        EXPECT_FALSE(cp437Glyph(glyph.standIn).ambiguousWidth) << code;
        const auto lineDrawing = static_cast<unsigned char>(glyph.lineDrawing);
        EXPECT_TRUE(lineDrawing == 0 || (lineDrawing >= 0x5F && lineDrawing <= 0x7E)) << code;
        EXPECT_TRUE(lineDrawing != 0 || printableAscii(glyph.standIn)) << code;
        if (printableAscii(code)) {
            EXPECT_EQ(glyph.standIn, code);
            EXPECT_EQ(lineDrawing, 0) << code;
        }
    }
}

TEST(Cp437, EveryCodeButZeroHasItsOwnCharacter) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        EXPECT_TRUE(seen.insert(cp437Glyph(code).codePoint).second) << code;
    }
}

TEST(Cp437, UnicodeCharactersMapBackToTheirCode) {
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(cp437FromUnicode(cp437Glyph(code).codePoint), code) << code;
    }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
    for (const char32_t codePoint : {U'€', U'\u00C0', U'\u2603', char32_t{0x1F600}, char32_t{0}}) {
        EXPECT_EQ(cp437FromUnicode(codePoint), std::nullopt) << std::uint32_t(codePoint);
    }
}

TEST(Cp437, ConvertsATextToUtf8GlyphByGlyph) {
    EXPECT_EQ(cp437ToUtf8("\x81"
                          "ber\x01.lab"),
              "\xc3\xbc"
              "ber\xe2\x98\xba.lab");
    EXPECT_EQ(cp437ToUtf8(""), "");
}

// An 8-bit terminal's own characters come from the locale's set, through the
// conversion file names take, and only from 0xA0 up.
struct LocaleSetCase {
    const char* name;
    const char* charmap;  // made with localedef; none for a locale of the system's
    const char* systemLocale;
    // The codes whose Latin-1 characters the set lacks at its upper half;
    // hasNone where it has no such half at all.
    std::vector<std::uint8_t> lacking;
    bool hasNone;
};

void PrintTo(const LocaleSetCase& c, std::ostream* os) {
    *os << c.name;
}

class LocaleEightBitSet : public ::testing::TestWithParam<LocaleSetCase> {};

TEST_P(LocaleEightBitSet, HoldsTheCharactersOfTheLocalesSetFromA0Up) {
    const LocaleSetCase& c = GetParam();
    std::optional<testing::MadeLocale> made;
    if (c.charmap != nullptr) made.emplace("en_US", c.charmap);
    const testing::LocaleInUse locale(made ? made->name() : c.systemLocale,
                                      made ? made->path() : "");
    terminal::EightBitCharacters expected{};
    if (!c.hasNone) {
        expected = terminal::latinOneCharacters();
        for (const std::uint8_t code : c.lacking)
            expected[code] = 0;
    }
    EXPECT_EQ(terminal::localeEightBitCharacters(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, LocaleEightBitSet,
    ::testing::Values(LocaleSetCase{"LatinOne", "ISO-8859-1", nullptr, {}, false},
                      // Œ and œ where Latin-1 has ¼ and ½.
                      LocaleSetCase{"LatinNine", "ISO-8859-15", nullptr, {0xAC, 0xAB}, false},
                      // ƒ is 0x83 there, a C1 control on the terminal.
                      LocaleSetCase{"Windows1252", "CP1252", nullptr, {}, false},
                      LocaleSetCase{"Utf8", nullptr, "C.UTF-8", {}, true},
                      LocaleSetCase{"C", nullptr, "C", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LatinOne, HoldsItsCharactersAtTheirCodePoints) {
    const terminal::EightBitCharacters latinOne = terminal::latinOneCharacters();
    EXPECT_EQ(latinOne[0x82], 0xE9) << "é";
    EXPECT_EQ(latinOne[0x9C], 0xA3) << "£";
    EXPECT_EQ(latinOne[0xFF], 0xA0) << "the no-break space";
    EXPECT_EQ(latinOne[0x9F], 0) << "ƒ";
    EXPECT_EQ(latinOne[0xC9], 0) << "╔";
    EXPECT_EQ(latinOne['e'], 0) << "ASCII goes as itself";
}

}  // namespace
}  // namespace tui
