// Any text through the number reader: the value must be exactly the number the
// text spells, or its saturated bound when the magnitude passes 64 bits, and
// never a wrapped one. The reference below parses with its own rules and
// decides saturation by comparing digit strings, so it shares no arithmetic
// with the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include <tui/number_text.h>

namespace {

constexpr std::string_view LARGEST_MAGNITUDE = "9223372036854775807";

struct SpelledNumber {
    bool negative = false;
    std::string digits;  // without leading zeros; empty for zero
};

SpelledNumber spell(std::string_view text) {
    SpelledNumber number;
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) return number;
    if (text[at] == '+' || text[at] == '-') number.negative = text[at++] == '-';
    const std::size_t end = text.find_first_not_of("0123456789", at);
    std::string_view digits = text.substr(at, end == std::string_view::npos ? end : end - at);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant != std::string_view::npos) number.digits = digits.substr(firstSignificant);
    return number;
}

bool exceedsLargest(const std::string& digits) {
    if (digits.size() != LARGEST_MAGNITUDE.size()) return digits.size() > LARGEST_MAGNITUDE.size();
    return digits > LARGEST_MAGNITUDE;
}

std::int64_t expectedValue(std::string_view text) {
    const SpelledNumber number = spell(text);
    __int128 magnitude = std::numeric_limits<std::int64_t>::max();
    if (!exceedsLargest(number.digits)) {
        magnitude = 0;
        for (char digit : number.digits)
            magnitude = magnitude * 10 + (digit - '0');
    }
    return static_cast<std::int64_t>(number.negative ? -magnitude : magnitude);
}

[[noreturn]] void fail(std::string_view text, std::int64_t got, std::int64_t expected) {
    std::fprintf(stderr, "readWholeNumber(\"%.*s\") = %lld, expected %lld\n",
                 static_cast<int>(text.size()), text.data(), static_cast<long long>(got),
                 static_cast<long long>(expected));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int64_t got = tui::readWholeNumber(text);
    const std::int64_t expected = expectedValue(text);
    if (got != expected) fail(text, got, expected);
    return 0;
}
