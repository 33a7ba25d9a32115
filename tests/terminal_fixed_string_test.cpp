/*
 * Tests a string of fixed capacity that is put together from text and numbers, by the compiler as
 * well as at run time. A constexpr helper builds a sequence for the first test; the others append
 * to strings of their own and look at the digits, the bytes left over and the refusals.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "vt/fixed_string.h"

namespace tui::terminal {
namespace {

// placement(25, 80) gives ESC [ 2 5 ; 8 0 H, which fills the 8 bytes exactly.
constexpr FixedString<8> placement(int row, int column) {
    FixedString<8> move;
    move.append("\x1b[");
    move.appendNumber(row);
    move.append(";");
    move.appendNumber(column);
    move.append("H");
    return move;
}

// Built by the compiler, as the renderer's tables are.
constexpr FixedString<8> LAST_CELL = placement(25, 80);

TEST(FixedString, IsBuiltAtCompileTimeWithItsLength) {
    EXPECT_EQ(LAST_CELL.view(), "\x1b[25;80H");
    EXPECT_EQ(LAST_CELL.length, 8);
}

TEST(FixedString, WritesNumbersWithoutLeadingZeros) {
    const std::pair<int, std::string_view> cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {99, "99"}, {100, "100"}, {170, "170"}, {999, "999"},
    };
    for (const auto& [number, text] : cases) {
        FixedString<3> written;
        written.appendNumber(number);
        EXPECT_EQ(written.view(), text);
    }
}

TEST(FixedString, LeavesTheBytesPastItsLengthZero) {
    FixedString<8> text;
    text.append("38;2");
    for (std::size_t i = text.length; i < text.bytes.size(); ++i)
        EXPECT_EQ(text.bytes[i], '\0') << i;
}

TEST(FixedString, RefusesToOutgrowItsArrayOrTheNumbersItWrites) {
    FixedString<4> text;
    text.append("\x1b[");
    EXPECT_THROW(text.append("12m"), std::length_error);
    // Two of the 4 bytes are taken, so three digits would make 5.
    EXPECT_THROW(text.appendNumber(100), std::length_error);
    EXPECT_EQ(text.view(), "\x1b[") << "a refused part leaves the string as it was";
    EXPECT_THROW(text.appendNumber(-1), std::out_of_range);
    EXPECT_THROW(text.appendNumber(1000), std::out_of_range);
}

}  // namespace
}  // namespace tui::terminal
