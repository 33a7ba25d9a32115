// Colours by name and the one theme that holds them all.
//
// The defaults are the classic objects' colours: message-box dialogs light
// gray on red in a cyan-on-black double frame with a dark gray drop shadow,
// buttons red on cyan in a light gray frame on red, menus red on green and
// green on brown with the light cyan on dark gray highlight bar; the widget
// with the focus shows its text in yellow (a button's in white). A program
// restyles in one place:
//
//   ui::Theme theme{.dialog = {.foreground = ui::Colour::Black, .background = ui::Colour::Cyan}};
#pragma once

#include <chrono>
#include <cstdint>

namespace tui::ui {

// The sixteen colours of the text screen, in the PC's order.
enum class Colour : std::uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

struct Colours {
    Colour foreground = Colour::LightGray;
    Colour background = Colour::Black;
    bool operator==(const Colours&) const = default;
};

// The attribute byte of a cell in these colours: background x 16 + foreground.
constexpr std::uint8_t attributeOf(Colours colours) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(colours.background) * 16U +
                                     static_cast<unsigned>(colours.foreground));
}

struct Theme {
    // Dialogs and message boxes: their text, frame and drop shadow.
    Colours dialog{.foreground = Colour::LightGray, .background = Colour::Red};
    Colours dialogFrame{.foreground = Colour::Cyan, .background = Colour::Black};
    Colours shadow{.foreground = Colour::DarkGray, .background = Colour::Black};
    // The text of the widget with the focus. Focus changes only foregrounds,
    // so that moving it costs the terminal few bytes.
    Colours focused{.foreground = Colour::Yellow, .background = Colour::Red};
    // Push buttons: the label (with the focus, buttonFocused) and the frame;
    // pressed, the frame turns into a band of the frame's background.
    Colours button{.foreground = Colour::Red, .background = Colour::Cyan};
    Colours buttonFocused{.foreground = Colour::White, .background = Colour::Cyan};
    Colours buttonFrame{.foreground = Colour::LightGray, .background = Colour::Red};
    // Text fields; cells past the text show fieldEmpty.
    Colours field{.foreground = Colour::Cyan, .background = Colour::DarkGray};
    std::uint8_t fieldEmpty = 176;
    // List boxes and their chosen entry, without and with the focus.
    Colours list{.foreground = Colour::Black, .background = Colour::LightGray};
    Colours listChosen{.foreground = Colour::White, .background = Colour::Blue};
    Colours listChosenFocused{.foreground = Colour::Yellow, .background = Colour::Blue};
    // The menu bar and its pull-downs, and their highlight bar.
    Colours menuBar{.foreground = Colour::Red, .background = Colour::Green};
    Colours menuBarFrame{.foreground = Colour::Cyan, .background = Colour::Black};
    std::uint8_t menuBarFill = 176;
    Colours pullDown{.foreground = Colour::Green, .background = Colour::Brown};
    Colours pullDownFrame{.foreground = Colour::Cyan, .background = Colour::Brown};
    std::uint8_t pullDownFill = 249;
    Colours highlight{.foreground = Colour::LightCyan, .background = Colour::DarkGray};
    // How long a pressed button stays flat, and how long it shows released
    // before its press is over.
    std::chrono::milliseconds pressedLook{500};
    std::chrono::milliseconds releasedLook{250};
};

}  // namespace tui::ui
