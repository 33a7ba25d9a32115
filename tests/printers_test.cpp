/*
 * Checks the text that stands for keys, screen cells, mouse events and console events, both from
 * the functions called directly and as GoogleTest prints it. Most tests walk a table of values and
 * expected texts, so a new case is one more row. The failure tests provoke a mismatch on purpose
 * and search its report, which ties them to the source text of the compared expressions as well as
 * to the values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include <tui/console.h>
#include <tui/headless_console.h>
#include <tui/keys.h>
#include <tui/printers.h>

namespace tui {
namespace {

using ::testing::HasSubstr;

TEST(KeyNames, NameEveryKeyTheirNameStandsFor) {
    const std::pair<KeyCode, const char*> cases[] = {
        {keys::ENTER, "Enter"}, {keys::F12, "F12"},
        {keys::SPACE, "Space"}, {0x1E61, "a"},
        {0x342E, "."},          {0x1E01, "Ctrl+A"},
        {0x2C1A, "Ctrl+Z"},     {keys::BACKSPACE, "Backspace"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(keyName(key), name) << describeKey(key);
    }
}

TEST(KeyNames, AreNoneForKeysThatNoNameStandsFor) {
    // Alt+X, 'a' with another scan code, a character past ASCII, no key.
    for (const KeyCode key : {KeyCode{0x2D00}, KeyCode{0x0061}, KeyCode{0x0082}, KeyCode{0}}) {
        EXPECT_FALSE(keyName(key).has_value()) << describeKey(key);
    }
}

TEST(KeyNames, LeadBackToTheirKey) {
    // The counter is wider than 16 bits so that it can pass 0xFFFF and end the loop; a 16-bit one
    // would wrap to 0.
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (const std::optional<std::string> name = keyName(key)) {
            // The round trip also proves names unique: two keys sharing a name could not both come
            // back from it.
            ASSERT_EQ(keyFromName(*name), key) << *name;
        }
    }
}

// A printable character is quoted here, though keyName gives it bare: 0x1E61 is "a" there and 'a'
// here. A key without a name shows its code alone, and 0 is spelled out as no key.
TEST(Descriptions, ShowAKeyByNameAndCode) {
    const std::pair<KeyCode, const char*> cases[] = {
        {keys::ENTER, "Enter (0x1C0D)"}, {keys::ESC, "Esc (0x011B)"}, {0x1E01, "Ctrl+A (0x1E01)"},
        {0x1E61, "'a' (0x1E61)"},        {0x2D00, "0x2D00"},          {0, "no key (0x0000)"},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(describeKey(key), text);
    }
}

TEST(Descriptions, ShowACellByGlyphColoursAndCode) {
    // The code holds the attribute in its high byte and the character in its low one. 0x1E41 is
    // thus 'A' (0x41) with attribute 0x1E: background 1, blue, and foreground 14, yellow.
    const std::pair<ScreenCell, const char*> cases[] = {
        {makeCell('A', 0x1E), "'A' yellow on blue (0x1E41)"},
        {makeCell(1, 0x0F), "'\u263A' white on black (0x0F01)"},
        {makeCell(219, 0x47), "'\u2588' light gray on red (0x47DB)"},
        // Backgrounds 8 to 15 are the bright ones.
        {makeCell('x', 0xE0), "'x' black on yellow (0xE078)"},
        {makeCell(' ', 0x8D), "' ' light magenta on dark gray (0x8D20)"},
    };
    for (const auto& [cell, text] : cases) {
        EXPECT_EQ(describeCell(cell), text);
    }
}

TEST(Descriptions, ShowAMouseEventInWords) {
    const std::pair<MouseEvent, const char*> cases[] = {
        {{MouseEvent::Kind::LeftClick, 6, 1}, "left click on column 6, row 1"},
        {{MouseEvent::Kind::RightClick, 0, 24}, "right click on column 0, row 24"},
        {{MouseEvent::Kind::WheelUp, 79, 0}, "wheel up on column 79, row 0"},
        {{MouseEvent::Kind::WheelDown, 3, 4}, "wheel down on column 3, row 4"},
    };
    for (const auto& [mouse, text] : cases) {
        EXPECT_EQ(describeMouse(mouse), text);
        // describeInput takes a key or a mouse event and must word each as its own function does.
        EXPECT_EQ(describeInput(mouse), text);
    }
    EXPECT_EQ(describeInput(keys::UP), "Up (0x4800)");
}

// What a person reads when a comparison fails: GoogleTest's own report.
TEST(FailureMessages, ShowKeysByName) {
    // Passes on exactly one non-fatal failure whose report contains this text. The text spans both
    // operands, so it includes the second expression as written here.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(PrintableKey{keys::ESC}, PrintableKey{keys::ENTER}),
                            "Which is: Esc (0x011B)\n  PrintableKey{keys::ENTER}\n"
                            "    Which is: Enter (0x1C0D)");
}

TEST(FailureMessages, ShowCellsByGlyphAndColours) {
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(PrintableCell{makeCell('A', 0x1E)}, PrintableCell{makeCell('B', 0x1E)}),
        "Which is: 'B' yellow on blue (0x1E42)");
}

TEST(FailureMessages, ShowInputsInWords) {
    // The variable's name is part of the report expected below, so renaming it means changing that
    // text too.
    const PrintableInput click{MouseEvent{MouseEvent::Kind::LeftClick, 6, 1}};
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(PrintableInput{keys::LEFT}, click),
                            "Which is: Left (0x4B00)\n  click\n"
                            "    Which is: left click on column 6, row 1");
    // A bare InputEvent still shows its mouse events in words.
    EXPECT_THAT(::testing::PrintToString(InputEvent{MouseEvent{MouseEvent::Kind::WheelUp, 2, 3}}),
                HasSubstr("with value wheel up on column 2, row 3"));
}

TEST(FailureMessages, ShowConsoleEventsInWords) {
    using Kind = ConsoleEvent::Kind;
    // The kind decides how the value reads: a key code, a packed mouse event, milliseconds or
    // hertz. A tone's end shows no value.
    const std::pair<ConsoleEvent, const char*> cases[] = {
        {{Kind::KeyRead, keys::ENTER}, "key read Enter (0x1C0D)"},
        {{Kind::KeyRead, 0}, "key read no key (0x0000)"},
        {{Kind::MouseRead, mouseEventValue({MouseEvent::Kind::RightClick, 3, 24})},
         "mouse read right click on column 3, row 24"},
        {{Kind::Wait, 500}, "wait 500 ms"},
        {{Kind::ToneOn, 300}, "tone on 300 Hz"},
        {{Kind::ToneOff, 0}, "tone off"},
        {{Kind::InputWait, 200}, "input wait 200 ms"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(::testing::PrintToString(event), text);
    }
}

}  // namespace
}  // namespace tui
