/*
 * Pins down readWholeNumber with a table: leading white space and one sign are accepted, reading
 * stops at the first other character, and a text without digits gives 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <tui/number_text.h>

namespace tui {
namespace {

TEST(ReadWholeNumber, FollowsTheReadingRules) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // 4294967297 is 2^32 + 1, so a 32-bit result would show up as 1. Values too large stop at MAX,
    // and negative ones at -MAX, not one lower.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"12", 12},
        {" 12", 12},
        {"\t\n\v\f\r 7", 7},
        {"12xyz", 12},
        {"+7", 7},
        {"-5", -5},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-3", 0},
        {"0\xB0\xB0", 0},
        {"007", 7},
        {"65538", 65538},
        {"4294967297", 4294967297},
        {"-4294967295", -4294967295},
        {std::string(30, '9'), MAX},
        {"-" + std::string(30, '9'), -MAX},
        {"9223372036854775807", MAX},
        {"9223372036854775808", MAX},
        {"\x1B"
         "5",
         0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(readWholeNumber(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tui
