// Colours and the look of a cell: the terminal's default colour, one of the
// sixteen text colours (in the PC's order: Black, Blue, Green, Cyan, Red, ...),
// one of the 256 of xterm's palette, or 24-bit RGB. The renderer brings each
// down to what the terminal shows.
#pragma once

#include <cstdint>

namespace tui::screen {

class Colour {
  public:
    enum class Kind : std::uint8_t { Default, Sixteen, Palette, Rgb };

    // The terminal's own default colour.
    constexpr Colour() = default;
    // One of the sixteen text colours, 0 to 15 in the PC's order.
    static constexpr Colour sixteen(std::uint8_t index) {
        return Colour{Kind::Sixteen, static_cast<std::uint8_t>(index & 15U), 0, 0};
    }
    // One of xterm's 256: 0 to 15 its sixteen (in the ANSI order), 16 to 231
    // the 6 x 6 x 6 cube, 232 to 255 the grays.
    static constexpr Colour palette(std::uint8_t index) {
        return Colour{Kind::Palette, index, 0, 0};
    }
    static constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return Colour{Kind::Rgb, red, green, blue};
    }

    constexpr Kind kind() const { return kind_; }
    // The index of a Sixteen or a Palette colour.
    constexpr std::uint8_t index() const { return first_; }
    // The parts of an Rgb colour.
    constexpr std::uint8_t red() const { return first_; }
    constexpr std::uint8_t green() const { return second_; }
    constexpr std::uint8_t blue() const { return third_; }
    constexpr bool operator==(const Colour&) const = default;

    // The sixteen text colours by name.
    static const Colour Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray,
        LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White;

  private:
    constexpr Colour(Kind kind, std::uint8_t first, std::uint8_t second, std::uint8_t third)
        : kind_(kind), first_(first), second_(second), third_(third) {}

    Kind kind_ = Kind::Default;
    std::uint8_t first_ = 0;
    std::uint8_t second_ = 0;
    std::uint8_t third_ = 0;
};

inline constexpr Colour Colour::Black = Colour::sixteen(0);
inline constexpr Colour Colour::Blue = Colour::sixteen(1);
inline constexpr Colour Colour::Green = Colour::sixteen(2);
inline constexpr Colour Colour::Cyan = Colour::sixteen(3);
inline constexpr Colour Colour::Red = Colour::sixteen(4);
inline constexpr Colour Colour::Magenta = Colour::sixteen(5);
inline constexpr Colour Colour::Brown = Colour::sixteen(6);
inline constexpr Colour Colour::LightGray = Colour::sixteen(7);
inline constexpr Colour Colour::DarkGray = Colour::sixteen(8);
inline constexpr Colour Colour::LightBlue = Colour::sixteen(9);
inline constexpr Colour Colour::LightGreen = Colour::sixteen(10);
inline constexpr Colour Colour::LightCyan = Colour::sixteen(11);
inline constexpr Colour Colour::LightRed = Colour::sixteen(12);
inline constexpr Colour Colour::LightMagenta = Colour::sixteen(13);
inline constexpr Colour Colour::Yellow = Colour::sixteen(14);
inline constexpr Colour Colour::White = Colour::sixteen(15);

// Bold, italic, underline and reverse, combined with |.
enum class Attributes : std::uint8_t {
    None = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Reverse = 8,
};
constexpr Attributes operator|(Attributes a, Attributes b) {
    return static_cast<Attributes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(Attributes set, Attributes attribute) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(attribute)) != 0;
}

// How a cell looks besides its character.
struct Style {
    Colour foreground;
    Colour background;
    Attributes attributes = Attributes::None;
    constexpr bool operator==(const Style&) const = default;
};

}  // namespace tui::screen
