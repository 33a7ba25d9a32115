// Reading a whole number from the text a user typed.
#pragma once

#include <cstdint>
#include <string_view>

namespace tui {

// Skips leading white space (characters 9 to 13 and 32), takes an optional
// + or - sign, then decimal digits up to the first character that is not one.
// Text without digits there reads as 0. The number counts at its full value:
// a magnitude too large for 64 bits saturates instead of wrapping, so no text
// of digits ever reads as a small number.
std::int64_t readWholeNumber(std::string_view text);

}  // namespace tui
