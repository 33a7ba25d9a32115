/*
 * Feeds hand-written byte strings to a KeyDecoder one byte at a time and compares the events it
 * puts in an EventQueue with the expected list. Most checks are tables of named cases run through
 * one parameterized test body each, nearly all by way of decodeEvents, which builds a fresh
 * decoder, feeds it and ends with a timeout. Tests that must look at the decoder between steps, or
 * set it up differently, drive it by hand. The classic tables come first, then the terminal's
 * answers, the 8-bit character sets, mouse reports and the modern text input. Many inputs end in
 * an ordinary key such as x, which shows that the decoder has left the sequence before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vt/key_decoder.h"

namespace tui::terminal {
namespace {

// Feeds every byte, then lets the Esc wait run out, as the reader would once
// the terminal falls silent.
std::vector<TerminalEvent> decodeEvents(const std::string& bytes, int cursorReportsAskedFor = 0) {
    // A new decoder for each call, so a sequence cut off in one case can't leak into the next.
    KeyDecoder decoder;
    // One call per report, because the decoder keeps count: each cursor report that arrives uses
    // up one expectation. With the default of 0, bytes shaped like a report are decoded as keys.
    for (int asked = 0; asked < cursorReportsAskedFor; ++asked)
        decoder.expectCursorReport();
    EventQueue events;
    // The cast matters for bytes from 0x80 up. Where char is signed, '\xc3' is negative, and
    // uint8_t turns it back into 0xC3.
    for (const char byte : bytes)
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    // Settles whatever is still pending. A lone Esc becomes a key only here, and an unfinished
    // sequence is dropped here, so the cut cases below depend on this call.
    decoder.timeout(events);
    return {events.begin(), events.end()};
}

// Widens each KeyCode to a TerminalEvent through the iterator-range constructor, as vectors of
// different element types can't be compared. Key-only tables can then list plain key codes.
std::vector<TerminalEvent> asEvents(const std::vector<KeyCode>& keys) {
    return {keys.begin(), keys.end()};
}

// One row of a classic table. The name becomes part of the test's name, so it has to be unique
// within its instantiation and made of letters and digits.
struct DecodeCase {
    const char* name;
    // Built from a literal, this ends at the first NUL. A case that needs a zero byte has to
    // construct the string with an explicit length, as CtrlSpaceIsNoKey does.
    std::string bytes;
    std::vector<KeyCode> keys;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures, in place of a raw dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, DecodesBytesToKeys) {
    EXPECT_EQ(decodeEvents(GetParam().bytes), asEvents(GetParam().keys));
}

std::string caseName(const ::testing::TestParamInfo<DecodeCase>& info) {
    return info.param.name;
}

using keys::F1, keys::F2, keys::F3, keys::F4, keys::F5, keys::F6, keys::F7, keys::F8, keys::F9;
// For input that must be consumed without producing anything.
const std::vector<KeyCode> NO_KEY;
const TerminalEvent X_KEY{keyForCharacter('x')};

// A key code holds the character in its low byte: 0x1E61 ends in 0x61, 'a'. The high byte goes
// with the key itself, so a, A and Ctrl+A share 0x1E and differ only below it (0x61, 0x41, 0x01).
// CR and LF both mean Enter, and DEL and BS both mean Backspace, since terminals differ in which
// they send.
INSTANTIATE_TEST_SUITE_P(
    PlainBytes, KeyDecoderTable,
    ::testing::Values(DecodeCase{"Cr", "\r", {keys::ENTER}}, DecodeCase{"Lf", "\n", {keys::ENTER}},
                      DecodeCase{"Del", "\x7f", {keys::BACKSPACE}},
                      DecodeCase{"Bs", "\b", {keys::BACKSPACE}},
                      DecodeCase{"Tab", "\t", {keys::TAB}}, DecodeCase{"LowerA", "a", {0x1E61}},
                      DecodeCase{"UpperA", "A", {0x1E41}}, DecodeCase{"Space", " ", {0x3920}},
                      DecodeCase{"Digit", "1", {0x0231}}, DecodeCase{"Tilde", "~", {0x297E}},
                      DecodeCase{"CtrlA", "\x01", {0x1E01}},
                      DecodeCase{"CtrlSpaceIsNoKey", std::string(1, '\0'), NO_KEY},
                      DecodeCase{"TypedAheadInOrder", "ab\r", {0x1E61, 0x3062, keys::ENTER}}),
    caseName);

// The same key arrives in several spellings and must come out as one code: Home is ESC [ H, ESC O
// H, ESC [ 1 ~ or ESC [ 7 ~. In the tilde forms the number picks the key; in the others the final
// letter does.
INSTANTIATE_TEST_SUITE_P(
    CursorKeys, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"CsiUp", "\x1b[A", {keys::UP}}, DecodeCase{"CsiDown", "\x1b[B", {keys::DOWN}},
        DecodeCase{"CsiRight", "\x1b[C", {keys::RIGHT}},
        DecodeCase{"CsiLeft", "\x1b[D", {keys::LEFT}}, DecodeCase{"Ss3Up", "\x1bOA", {keys::UP}},
        DecodeCase{"Ss3Down", "\x1bOB", {keys::DOWN}},
        DecodeCase{"Ss3Right", "\x1bOC", {keys::RIGHT}},
        DecodeCase{"Ss3Left", "\x1bOD", {keys::LEFT}},
        DecodeCase{"CsiHome", "\x1b[H", {keys::HOME}}, DecodeCase{"CsiEnd", "\x1b[F", {keys::END}},
        DecodeCase{"Ss3Home", "\x1bOH", {keys::HOME}}, DecodeCase{"Ss3End", "\x1bOF", {keys::END}},
        DecodeCase{"Vt220Home", "\x1b[1~", {keys::HOME}},
        DecodeCase{"Vt220Insert", "\x1b[2~", {keys::INSERT}},
        DecodeCase{"Vt220Delete", "\x1b[3~", {keys::DELETE}},
        DecodeCase{"Vt220End", "\x1b[4~", {keys::END}},
        DecodeCase{"Vt220PageUp", "\x1b[5~", {keys::PAGE_UP}},
        DecodeCase{"Vt220PageDown", "\x1b[6~", {keys::PAGE_DOWN}},
        DecodeCase{"RxvtHome", "\x1b[7~", {keys::HOME}},
        DecodeCase{"RxvtEnd", "\x1b[8~", {keys::END}},
        DecodeCase{"ShiftTab", "\x1b[Z", {keys::SHIFT_TAB}},
        DecodeCase{"ShiftTabAmongTabs", "\t\x1b[Z\t", {keys::TAB, keys::SHIFT_TAB, keys::TAB}}),
    caseName);

// The tilde numbers don't run on evenly: F5 is 15 but F6 is 17, and F10 is 21 but F11 is 23. The
// skipped 16 and 22, and 25 after the last, must give nothing, so the number can't be turned into
// a key by one subtraction. In the Linux console form the second [ changes the letter's meaning:
// ESC [ A is Up, while ESC [ [ A is F1.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"Ss3F1ToF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F1, F2, F3, F4}},
        DecodeCase{"TildeF1ToF5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {F1, F2, F3, F4, F5}},
        DecodeCase{"TildeF6ToF10",
                   "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                   {F6, F7, F8, F9, keys::F10}},
        DecodeCase{"TildeF11F12", "\x1b[23~\x1b[24~", {keys::F11, keys::F12}},
        DecodeCase{
            "LinuxConsoleF1ToF5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F1, F2, F3, F4, F5}},
        DecodeCase{"GapsInTheTildeNumbers", "\x1b[16~\x1b[22~\x1b[25~", NO_KEY}),
    caseName);

// A modifier is accepted and then dropped: ESC [ 1 ; 5 A is plain Up, and a sub-parameter after a
// colon is ignored too. The shape still counts. A letter key takes 1 as its first parameter, so
// ESC [ 2 A is no key, and neither is a sequence with a third parameter.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeyDecoderTable,
    ::testing::Values(DecodeCase{"CtrlUp", "\x1b[1;5A", {keys::UP}},
                      DecodeCase{"ShiftEnd", "\x1b[1;2F", {keys::END}},
                      DecodeCase{"ShiftPageUp", "\x1b[5;2~", {keys::PAGE_UP}},
                      DecodeCase{"CtrlF12", "\x1b[24;5~", {keys::F12}},
                      DecodeCase{"ShiftF1", "\x1b[1;2P", {F1}},
                      DecodeCase{"OldSs3CtrlLeft", "\x1bO5D", {keys::LEFT}},
                      DecodeCase{"KittySubParameter", "\x1b[1;5:1A", {keys::UP}},
                      DecodeCase{"ThreeParametersAreNoKey", "\x1b[1;5;1A", NO_KEY},
                      DecodeCase{"CountOnALetterIsNoKey", "\x1b[2A", NO_KEY}),
    caseName);

// UTF-8 is decoded to a code point and then looked up in code page 437: C3 A9 gives (3 << 6) |
// 0x29 = 0xE9, é, whose code there is 0x82. The overlong E0 83 A9 works out to the same 0xE9 but
// must be refused. When a character is cut short, the byte that cut it still counts as itself, so
// C3 then 'a' types an a. That literal is split because 'a' is a hex digit and would otherwise
// join the escape.
INSTANTIATE_TEST_SUITE_P(
    Utf8, KeyDecoderTable,
    ::testing::Values(DecodeCase{"EAcute", "\xc3\xa9", {0x0082}},
                      DecodeCase{"LightShade", "\xe2\x96\x91", {0x00B0}},
                      DecodeCase{"NoBreakSpace", "\xc2\xa0", {0x00FF}},
                      DecodeCase{"EuroIsNotInTheCodePage", "\xe2\x82\xac", NO_KEY},
                      DecodeCase{"EmojiIsNotInTheCodePage", "\xf0\x9f\x98\x80", NO_KEY},
                      DecodeCase{"StrayContinuation", "\xa9", NO_KEY},
                      DecodeCase{"ImpossibleByte", "\xff", NO_KEY},
                      DecodeCase{"OverlongEAcute", "\xe0\x83\xa9", NO_KEY},
                      DecodeCase{"Surrogate", "\xed\xa0\x80", NO_KEY},
                      DecodeCase{"CutByAnAsciiByte",
                                 "\xc3"
                                 "a",
                                 {0x1E61}},
                      DecodeCase{"CutAtTheEnd", "\xe2\x98", NO_KEY}),
    caseName);

// The glyphs of the codes below 32 are characters when typed (AltGr+Z gives
// the arrow on a German layout), never the control keys those codes are.
INSTANTIATE_TEST_SUITE_P(
    GlyphsOfControlCodes, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"LeftArrowIsNoEsc", "\xe2\x86\x90", NO_KEY},
        DecodeCase{"EighthNoteIsNoEnter", "\xe2\x99\xaa", NO_KEY},
        DecodeCase{"InverseBulletIsNoBackspace", "\xe2\x97\x98", NO_KEY},
        DecodeCase{"WhiteCircleIsNoTab", "\xe2\x97\x8b", NO_KEY},
        DecodeCase{"SmilingFace", "\xe2\x98\xba", NO_KEY},
        DecodeCase{"BlackDownTriangle", "\xe2\x96\xbc", NO_KEY},
        DecodeCase{"SpaceIsTheFirstTypedCode", "a\xe2\x97\x98\xe2\x99\xaa ", {0x1E61, 0x3920}}),
    caseName);

// The X10 report carries three bytes after ESC [ M that look like typed text, here a space and two
// exclamation marks, so they have to be swallowed by count; only the x after them is a key. For a
// paste, the two markers vanish and the text between them is typed. Operating system commands end
// at BEL or at ESC \, and neither terminator may yield a key.
INSTANTIATE_TEST_SUITE_P(
    SwallowedWhole, KeyDecoderTable,
    ::testing::Values(
        DecodeCase{"PasteMarkersLeaveThePastedText", "\x1b[200~hi\x1b[201~", {0x2368, 0x1769}},
        DecodeCase{"SgrMotionReport", "\x1b[<32;10;5M", NO_KEY},
        DecodeCase{"X10MouseReport", "\x1b[M !!x", {0x2D78}},
        DecodeCase{"OscEndedByBel", "\x1b]0;title\ax", {0x2D78}},
        DecodeCase{"OscEndedBySt", "\x1b]0;title\x1b\\x", {0x2D78}},
        DecodeCase{"DcsReply", "\x1bP1$r0m\x1b\\", NO_KEY},
        DecodeCase{"SecondaryDeviceAttributesReply", "\x1b[>0;95;0c", NO_KEY},
        DecodeCase{"FocusReports", "\x1b[I\x1b[O", NO_KEY},
        DecodeCase{"IntermediateByte", "\x1b[1 q", NO_KEY},
        DecodeCase{"UnknownSs3", "\x1bOx", NO_KEY},
        DecodeCase{"UnknownTildeThenKey", "\x1b[99~x", {0x2D78}},
        DecodeCase{"UnknownLinuxConsoleLetter", "\x1b[[Zx", {0x2D78}}),
    caseName);

// An Esc that follows a pending Esc settles the first one as a key and starts a wait of its own.
// Inside a sequence it is different: there Esc cuts the sequence short and opens a new one, with
// no Esc key. In a string the first Esc might be the start of ESC \, so even two of them before [B
// give only Down. An Enter that cuts a sequence is still an Enter.
INSTANTIATE_TEST_SUITE_P(
    CutAndEscapes, KeyDecoderTable,
    ::testing::Values(DecodeCase{"LoneEsc", "\x1b", {keys::ESC}},
                      DecodeCase{"TwoEscs", "\x1b\x1b", {keys::ESC, keys::ESC}},
                      DecodeCase{"EscThenSequence", "\x1b\x1b[A", {keys::ESC, keys::UP}},
                      DecodeCase{"AltKeyIsTheKey", "\x1bx", {0x2D78}},
                      DecodeCase{"CutCsi", "\x1b[1;5", NO_KEY},
                      DecodeCase{"CutSs3", "\x1bO", NO_KEY},
                      DecodeCase{"CutOsc", "\x1b]0;ti", NO_KEY},
                      DecodeCase{"CsiCutByEnter", "\x1b[1;5\r", {keys::ENTER}},
                      DecodeCase{"CsiCutByEsc", "\x1b[1\x1b[B", {keys::DOWN}},
                      DecodeCase{"StringCutByEsc", "\x1b]0;ti\x1b[B", {keys::DOWN}},
                      DecodeCase{"StringCutByTwoEscs", "\x1b]0;ti\x1b\x1b[B", {keys::DOWN}}),
    caseName);

// Checks the state between feed and timeout, which decodeEvents hides. After the Esc byte the
// queue must be empty and waitingForMore true; only the timeout releases the key.
TEST(KeyDecoder, EscWaitsForTheNextByteBeforeItBecomesAKey) {
    KeyDecoder decoder;
    EventQueue keys;
    decoder.feed(0x1B, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.waitingForMore());
    decoder.timeout(keys);
    EXPECT_EQ(std::vector<TerminalEvent>(keys.begin(), keys.end()),
              std::vector<TerminalEvent>{keys::ESC});
    // The timeout must also end the wait, or a reader that goes by waitingForMore would go on
    // timing an Esc already delivered.
    EXPECT_FALSE(decoder.waitingForMore());
}

// No timeout is called here. A plain character, an escape sequence and a two-byte UTF-8 character
// must each be delivered with their last byte, so that ordinary typing isn't held back by the Esc
// wait.
TEST(KeyDecoder, CompleteKeysLeaveNothingPending) {
    KeyDecoder decoder;
    EventQueue keys;
    for (const char byte : std::string("x\x1b[A\xc3\xa9")) {
        decoder.feed(static_cast<std::uint8_t>(byte), keys);
    }
    EXPECT_FALSE(decoder.waitingForMore());
    // Six bytes make three keys: x (one byte), Up (three) and é (two).
    EXPECT_EQ(keys.size(), 3u);
}

// However long a sequence grows, it is read to its end and dropped whole:
// none of it becomes keys, and the keys after it come through.
struct LongSequenceCase {
    const char* name;
    // Starts the sequence. The test puts a long run of digits after it, so it must leave the
    // decoder where digits continue the sequence.
    std::string opener;
    std::string closer;
};

void PrintTo(const LongSequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class LongSequences : public ::testing::TestWithParam<LongSequenceCase> {};

TEST_P(LongSequences, AreDroppedWholeUpToTheirEnd) {
    // Even the shortest run, 40 digits, is too long for a 64-bit integer; the longer ones would
    // overrun a fixed buffer that was sized for real sequences.
    for (const std::size_t length : {std::size_t{40}, std::size_t{5000}, std::size_t{100000}}) {
        const std::string bytes = GetParam().opener + std::string(length, '1') + GetParam().closer;
        // If the decoder gave up partway, the remaining digits would show up as '1' keys before
        // the x. If it missed the end, x and Enter would be missing.
        EXPECT_EQ(decodeEvents(bytes + "x\r"), (std::vector<TerminalEvent>{X_KEY, keys::ENTER}))
            << length << " bytes";
    }
}

// Cut off by the reader's timeout instead, it is dropped just the same.
TEST_P(LongSequences, EndedByTheTimeoutAreDroppedWhole) {
    // Driven by hand because the same decoder has to go on receiving bytes after the timeout,
    // while decodeEvents stops there.
    KeyDecoder decoder;
    EventQueue events;
    for (const char byte : GetParam().opener + std::string(100000, '2'))
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    // After 100000 digits the sequence must still count as open, not as abandoned for its length.
    EXPECT_TRUE(decoder.waitingForMore());
    decoder.timeout(events);
    // The keys go to the same decoder, so they come through only if the timeout has put it back to
    // its starting state.
    for (const char byte : std::string("x\r"))
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    EXPECT_EQ(std::vector<TerminalEvent>(events.begin(), events.end()),
              (std::vector<TerminalEvent>{X_KEY, keys::ENTER}));
}

// Each row pairs a kind of sequence with an ending that makes it no key and no report. ESC [ 5 ~
// alone would be Page Up, but three parameters rule that out, and the mouse column is far past the
// screen. The last row ends its string with CAN (0x18) instead of a terminator.
INSTANTIATE_TEST_SUITE_P(Kinds, LongSequences,
                         ::testing::Values(LongSequenceCase{"UnknownCsi", "\x1b[", "q"},
                                           LongSequenceCase{"ThreeParameters", "\x1b[5;", ";5~"},
                                           LongSequenceCase{"Ss3", "\x1bO", "z"},
                                           LongSequenceCase{"MouseCoordinate", "\x1b[<0;", ";5M"},
                                           LongSequenceCase{"OscEndedByBel", "\x1b]0;", "\a"},
                                           LongSequenceCase{"DcsEndedBySt", "\x1bP", "\x1b\\"},
                                           LongSequenceCase{"ApcCancelledByCan", "\x1b_", "\x18"}),
                         [](const ::testing::TestParamInfo<LongSequenceCase>& info) {
                             return info.param.name;
                         });

// Answers longer than any key's sequence are still answers.
TEST(KeyDecoder, LongAnswersAreAnswersAndTypeNothing) {
    // Thirteen parameters, more than any key sequence carries. The expected value is a default
    // DeviceAttributes, so the arrival of the answer is what counts, not its list.
    EXPECT_EQ(decodeEvents("\x1b[?65;1;2;6;9;15;16;17;18;21;22;28;29c"),
              std::vector<TerminalEvent>{DeviceAttributes{}});
    // Numbers stop at 10000 instead of overflowing: forty nines and forty sevens both come out as
    // 10000. The parentheses round the CursorReport keep the macro from splitting its arguments at
    // the comma.
    EXPECT_EQ(decodeEvents("\x1b[" + std::string(40, '9') + ";" + std::string(40, '7') + "R", 1),
              std::vector<TerminalEvent>{(CursorReport{10000, 10000})});
    // The oversized column must not wrap round to a value from 1 to 80, which would pass for a
    // click on the screen.
    EXPECT_EQ(decodeEvents("\x1b[<0;" + std::string(40, '1') + ";5M"),
              std::vector<TerminalEvent>{});
}

// The terminal's answers: a cursor report only as often as one was asked
// for (the same bytes in row 1 are Shift+F3 and its kind otherwise), a
// device attributes answer always; the keys on either side stay in order.
struct AnswerCase {
    const char* name;
    std::string bytes;
    // How many reports the decoder is told to expect before the first byte. Further reports in the
    // same input are read as keys.
    int cursorReportsAskedFor;
    // Full events rather than key codes, because answers and keys are mixed and their order is
    // part of the check.
    std::vector<TerminalEvent> events;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class TerminalAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TerminalAnswers, AreDecodedBesideTheKeys) {
    EXPECT_EQ(decodeEvents(GetParam().bytes, GetParam().cursorReportsAskedFor), GetParam().events);
}

const TerminalEvent KEY_A{keyForCharacter('a')};
const TerminalEvent KEY_B{keyForCharacter('b')};

// With two reports asked for, the long case runs: a; ESC [ 3 ; 12 R uses the first expectation;
// Left; ESC [ 1 ; 2 R uses the second; the same bytes again are now F3; b. Reports keep the
// terminal's row and column as sent, even beyond the screen. One with a number too few or too many
// is neither report nor key. In a device attributes answer the ? has to come first, and an
// intermediate byte such as $ spoils it.
INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalAnswers,
    ::testing::Values(
        AnswerCase{"CursorReport", "\x1b[12;40R", 1, {CursorReport{12, 40}}},
        AnswerCase{"ReportBeyondTheScreen", "\x1b[61;200R", 1, {CursorReport{61, 200}}},
        AnswerCase{"ReportInRowOneIsNoKey", "\x1b[1;2R", 1, {CursorReport{1, 2}}},
        AnswerCase{"UnaskedReportInRowOneIsShiftF3", "\x1b[1;2R", 0, {TerminalEvent{F3}}},
        AnswerCase{"OnlyAsManyReportsAsAskedFor",
                   "a\x1b[3;12R\x1b[D\x1b[1;2R\x1b[1;2Rb",
                   2,
                   {KEY_A, CursorReport{3, 12}, TerminalEvent{keys::LEFT}, CursorReport{1, 2},
                    TerminalEvent{F3}, KEY_B}},
        AnswerCase{"ReportWithAPartLeftOutIsNone", "\x1b[3R\x1b[1;2;3R", 1, {}},
        AnswerCase{"DeviceAttributes", "a\x1b[?62;22cb", 0, {KEY_A, DeviceAttributes{}, KEY_B}},
        AnswerCase{"Vt100DeviceAttributes", "\x1b[?1;2c", 0, {DeviceAttributes{}}},
        AnswerCase{"AnswersInTheOrderTheyCame",
                   "\x1b[5;7R\x1b[?64;1;22c",
                   1,
                   {CursorReport{5, 7}, DeviceAttributes{}}},
        AnswerCase{"MarkerInsideIsNoAnswer", "\x1b[?1?c\x1b[?1$c", 0, {}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// On a terminal in an 8-bit character set, typed characters arrive as
// Latin-1 bytes; the controls 0x80 to 0x9F are no characters, and a Latin-1
// character code page 437 lacks, or has below 32 (the pilcrow and the section
// sign), gives no key.
TEST(KeyDecoder, LatinOneCharactersOfAnEightBitTerminalAreTheirCodePageCodes) {
    KeyDecoder decoder;
    // From here a byte such as 0xE9 stands for a character by itself. In the default decoding it
    // would be the first byte of a three-byte UTF-8 character.
    decoder.setEightBitCharacters(latinOneCharacters());
    EventQueue events;
    // The bytes 85, 9B, A9, B6 and A7 have no counterpart in the expected list. The literal is
    // split before the a, which would otherwise be read as another digit of the \xa7 escape.
    for (const char byte : std::string("\xe9\xfc\xa3\xb1\x85\x9b\xa9\xb6\xa7"
                                       "a\x1b[A\xe7"))
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    const std::vector<TerminalEvent> expected = {TerminalEvent{makeKey(0, 0x82)},
                                                 TerminalEvent{makeKey(0, 0x81)},
                                                 TerminalEvent{makeKey(0, 0x9C)},
                                                 TerminalEvent{makeKey(0, 0xF1)},
                                                 KEY_A,
                                                 TerminalEvent{keys::UP},
                                                 TerminalEvent{makeKey(0, 0x87)}};
    EXPECT_EQ(std::vector<TerminalEvent>(events.begin(), events.end()), expected);
}

// In another 8-bit set a byte means that set's character: in ISO-8859-15,
// 0xBD is œ, which code page 437 lacks, not ½.
TEST(KeyDecoder, EightBitCharactersAreReadInTheTerminalsOwnSet) {
    // The table is indexed by code page 437 code, not by the byte received: ½ and ¼ are 0xAB and
    // 0xAC there, while their Latin-1 bytes are 0xBD and 0xBC. An entry of 0 leaves that code
    // without a byte, so those two bytes no longer give a key.
    EightBitCharacters latinNine = latinOneCharacters();
    latinNine[0xAB] = 0;  // ½
    latinNine[0xAC] = 0;  // ¼
    KeyDecoder decoder;
    decoder.setEightBitCharacters(latinNine);
    EventQueue events;
    // Only the é is left. The first two bytes would have been ½ and ¼ under the unchanged Latin-1
    // table.
    for (const char byte : std::string("\xbd\xbc\xe9"))
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    EXPECT_EQ(std::vector<TerminalEvent>(events.begin(), events.end()),
              std::vector<TerminalEvent>{TerminalEvent{makeKey(0, 0x82)}});
}

TEST(KeyDecoder, ReportsStillAwaitedAreKeysOnceTheQuestionsAreClosed) {
    KeyDecoder decoder;
    decoder.expectCursorReport();
    decoder.expectCursorReport();
    // Has to clear both expectations, not just one. With one left over, the bytes below would come
    // out as CursorReport{1, 2} instead of F3.
    decoder.stopExpectingCursorReports();
    EventQueue events;
    for (const char byte : std::string("\x1b[1;2R"))
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    EXPECT_EQ(std::vector<TerminalEvent>(events.begin(), events.end()),
              std::vector<TerminalEvent>{F3});
}

// Mouse reports in the SGR form: a press (M) or release (m) on a cell, counted
// from 1 by the terminal and from 0 here. Any other form, motion, other
// buttons and cells beyond the 80 x 25 screen are swallowed whole like any
// unknown sequence, and the keys around them stay.
struct MouseCase {
    const char* name;
    std::string bytes;
    std::vector<TerminalEvent> events;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseReports : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseReports, AreDecodedInTheirSgrFormOnly) {
    EXPECT_EQ(decodeEvents(GetParam().bytes), GetParam().events);
}

using Button = MouseReport::Button;
const KeyCode X = 0x2D78;

// Positions lose one on the way in: 10;5 becomes column 9, row 4, and the last cell 80;25 becomes
// 79, 24. Modifier bits are stripped from the button number, so 16, and 12 (4 + 8), both leave 0,
// the left button. The final letter alone tells press from release.
INSTANTIATE_TEST_SUITE_P(
    Sgr, MouseReports,
    ::testing::Values(
        MouseCase{"LeftPressAndRelease",
                  "\x1b[<0;10;5M\x1b[<0;10;5m",
                  {MouseReport{Button::Left, true, 9, 4}, MouseReport{Button::Left, false, 9, 4}}},
        MouseCase{"Middle", "\x1b[<1;1;1M", {MouseReport{Button::Middle, true, 0, 0}}},
        MouseCase{
            "RightOnTheLastCell", "\x1b[<2;80;25m", {MouseReport{Button::Right, false, 79, 24}}},
        MouseCase{"WheelUp", "\x1b[<64;3;4M", {MouseReport{Button::WheelUp, true, 2, 3}}},
        MouseCase{"WheelDown", "\x1b[<65;3;4M", {MouseReport{Button::WheelDown, true, 2, 3}}},
        MouseCase{"ModifiersHeld",
                  "\x1b[<16;7;8M\x1b[<12;7;8m",
                  {MouseReport{Button::Left, true, 6, 7}, MouseReport{Button::Left, false, 6, 7}}},
        MouseCase{"BetweenKeys", "x\x1b[<0;2;2Mx", {X, MouseReport{Button::Left, true, 1, 1}, X}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// The trailing x shows that the report ended where it should and left nothing behind. Motion adds
// 32 to the button, so 32 is a drag with the left button and 35 a move with none held. Column 0
// must be refused before one is subtracted, as it would become -1. The wheel has no release, so 64
// with a small m is dropped.
INSTANTIATE_TEST_SUITE_P(
    Dropped, MouseReports,
    ::testing::Values(MouseCase{"X10Form", "\x1b[M !!x", {X}},
                      MouseCase{"UrxvtForm", "\x1b[32;10;5Mx", {X}},
                      MouseCase{"Motion", "\x1b[<35;10;5Mx", {X}},
                      MouseCase{"DragWithTheLeftButton", "\x1b[<32;10;5Mx", {X}},
                      MouseCase{"WheelRelease", "\x1b[<64;3;4mx", {X}},
                      MouseCase{"SidewaysWheel", "\x1b[<66;3;4Mx", {X}},
                      MouseCase{"ExtraButton", "\x1b[<128;3;4Mx", {X}},
                      MouseCase{"RightOfTheScreen", "\x1b[<0;81;5Mx", {X}},
                      MouseCase{"BelowTheScreen", "\x1b[<0;10;26Mx", {X}},
                      MouseCase{"ColumnZero", "\x1b[<0;0;5Mx", {X}},
                      MouseCase{"HugeNumbers", "\x1b[<0;99999999999;5Mx", {X}},
                      MouseCase{"TwoNumbers", "\x1b[<0;10Mx", {X}},
                      MouseCase{"FourNumbers", "\x1b[<0;10;5;1Mx", {X}},
                      MouseCase{"MarkerNotFirst", "\x1b[0;<10;5Mx", {X}},
                      MouseCase{"OtherFinalByte", "\x1b[<0;10;5Rx", {X}},
                      MouseCase{"CutByAnEnter", "\x1b[<0;10\r", {keys::ENTER}},
                      MouseCase{"CutByEsc", "\x1b[<0;10\x1b[B", {keys::DOWN}},
                      MouseCase{"CutAtTheEnd", "\x1b[<0;10;5", {}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// The modern layer's input: a character code page 437 has stays its key,
// any other is text, run together with the text just before it; Esc and a
// letter is Alt with that letter. The classic decoding above is unchanged.
struct ModernCase {
    const char* name;
    std::string bytes;
    std::vector<TerminalEvent> events;
};

void PrintTo(const ModernCase& c, std::ostream* os) {
    *os << c.name;
}

class ModernInput : public ::testing::TestWithParam<ModernCase> {};

// Same steps as decodeEvents apart from the mode switch. That helper leaves the mode alone, so the
// earlier tables hold the decoder to its classic default.
TEST_P(ModernInput, DecodesTextAndAltLetters) {
    KeyDecoder decoder;
    decoder.setModernInput(true);
    EventQueue events;
    for (const char byte : GetParam().bytes)
        decoder.feed(static_cast<std::uint8_t>(byte), events);
    // Needed for the rows that end in ESC O or ESC P: each may be the start of a longer sequence,
    // and only silence shows that it was Alt with a letter.
    decoder.timeout(events);
    EXPECT_EQ(std::vector<TerminalEvent>(events.begin(), events.end()), GetParam().events);
}

// Expected text is given as UTF-8. A run of several characters is one event, so "李雷" is a single
// call and not two.
TerminalEvent text(const char* utf8) {
    return tui::TextInput{utf8};
}

TerminalEvent key(char character) {
    return keyForCharacter(static_cast<std::uint8_t>(character));
}

// In "Søren" only ø is text, because code page 437 lacks it, while é stays a key. Bytes dropped as
// invalid don't break a run: 李 and 雷 with a stray A9 between them are still one text. Alt ignores
// case, so ESC Q equals altKey('q'), and Alt with a digit is just the digit. ESC O followed by A
// is still Up. The Alt literals are split because the f and the 1 would otherwise extend the \x1b
// escape.
INSTANTIATE_TEST_SUITE_P(
    TextAndAlt, ModernInput,
    ::testing::Values(
        ModernCase{"CjkIsOneText", "李雷", {text("李雷")}},
        ModernCase{"EmojiWithItsModifier", "👍🏽", {text("👍🏽")}},
        ModernCase{"ZwjSequence", "👩‍💻x", {text("👩‍💻"), X_KEY}},
        ModernCase{"CodePageLetterIsStillItsKey", "\xc3\xa9", {TerminalEvent{makeKey(0, 0x82)}}},
        ModernCase{
            "KeysAroundTheText", "Søren", {key('S'), text("ø"), key('r'), key('e'), key('n')}},
        ModernCase{"GlyphOfAControlCodeIsText", "\xe2\x98\xba\r", {text("☺"), keys::ENTER}},
        ModernCase{"EuroIsText", "\xe2\x82\xac", {text("€")}},
        ModernCase{"InvalidBytesAreDropped", "\xff李\xa9雷", {text("李雷")}},
        ModernCase{"OverlongAndSurrogateAreDropped", "\xe0\x83\xa9\xed\xa0\x80李", {text("李")}},
        ModernCase{"C1ControlIsNoText", "\xc2\x85\xc2\x9b李", {text("李")}},
        ModernCase{"CutCharacterIsDropped", "李\xe9\x9b", {text("李")}},
        ModernCase{"CutByAnAsciiByte", "\xe9\x9bx", {X_KEY}},
        ModernCase{"AltWithALetter",
                   "\x1b"
                   "f\x1b"
                   "Q",
                   {altKey('f'), altKey('q')}},
        ModernCase{"AltWithADigitIsTheDigit",
                   "\x1b"
                   "1",
                   {key('1')}},
        ModernCase{"AltOAloneIsAltO", "\x1bO", {altKey('o')}},
        ModernCase{"AltPAloneIsAltP", "\x1bP", {altKey('p')}},
        ModernCase{"Ss3StaysAKey", "\x1bOA", {keys::UP}},
        ModernCase{"DcsStaysAString", "\x1bP1$r0m\x1b\\x", {X_KEY}},
        ModernCase{"LoneEscStaysEsc", "\x1b", {keys::ESC}},
        ModernCase{"EscThenAlt", "\x1b\x1bx", {keys::ESC, altKey('x')}}),
    [](const ::testing::TestParamInfo<ModernCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tui::terminal
