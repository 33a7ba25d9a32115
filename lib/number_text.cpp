#include <limits>

#include <tui/number_text.h>

namespace tui {
namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int64_t readWholeNumber(std::string_view text) {
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max();
    std::size_t at = 0;
    while (at < text.size() && isWhiteSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int digit = text[at] - '0';
        magnitude = magnitude > (LIMIT - digit) / 10 ? LIMIT : magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace tui
