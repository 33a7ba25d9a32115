// A short string in an array of fixed size, built once (at compile time where
// it can be) for the escape sequences the renderer and the colours prepare
// ahead: sending one later is a copy, with no number to format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace tui::terminal {

template <std::size_t CAPACITY>
struct FixedString {
    static_assert(CAPACITY <= 255, "the length is kept in a byte");

    std::array<char, CAPACITY> bytes{};
    // Only the first `length` bytes count; the rest stay zero.
    std::uint8_t length = 0;

    // A string that would outgrow the array is a mistake in the table that
    // builds it: at compile time it does not compile, at run time it throws.
    constexpr void append(std::string_view part) {
        if (part.size() > CAPACITY - length) throw std::length_error("FixedString is full");
        for (const char c : part)
            bytes[length++] = c;
    }
    // A number from 0 to 999 in decimal, without leading zeros.
    constexpr void appendNumber(int value) {
        if (value < 0 || value > 999) throw std::out_of_range("FixedString takes 0 to 999");
        std::array<char, 3> digits{};
        std::size_t first = digits.size();
        do {
            digits[--first] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        append({digits.data() + first, digits.size() - first});
    }

    constexpr std::string_view view() const { return {bytes.data(), length}; }
};

}  // namespace tui::terminal
