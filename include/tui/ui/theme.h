// Colours by name and the one theme that holds them all.
//
// The defaults are the classic objects' colours: message-box dialogs light
// gray on red in a cyan-on-black double frame with a dark gray drop shadow,
// buttons red on cyan in a light gray frame on red, menus red on green and
// green on brown with the light cyan on dark gray highlight bar; the widget
// with the focus shows its text in yellow (a button's in white). A program
// restyles in one place, in any colour the screen model has:
//
//   ui::Theme theme{.dialog = {.foreground = ui::Colour::Black, .background = ui::Colour::Cyan}};
//   theme.list.background = ui::Colour::rgb(0x20, 0x20, 0x30);
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <tui/screen/colour.h>

namespace tui::ui {

using Colour = screen::Colour;
using Style = screen::Style;

struct Colours {
    Colour foreground = Colour::LightGray;
    Colour background = Colour::Black;
    bool operator==(const Colours&) const = default;
    constexpr Style style() const { return {.foreground = foreground, .background = background}; }
};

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
    // Text fields; cells past the text show fieldEmpty (UTF-8, one column).
    Colours field{.foreground = Colour::Cyan, .background = Colour::DarkGray};
    std::string fieldEmpty = "\u2591";
    // List boxes and tables and their chosen entry, without and with the focus.
    Colours list{.foreground = Colour::Black, .background = Colour::LightGray};
    Colours listChosen{.foreground = Colour::White, .background = Colour::Blue};
    Colours listChosenFocused{.foreground = Colour::Yellow, .background = Colour::Blue};
    // The status line.
    Colours status{.foreground = Colour::Black, .background = Colour::Cyan};
    // The menu bar and its pull-downs, and their highlight bar.
    Colours menuBar{.foreground = Colour::Red, .background = Colour::Green};
    Colours menuBarFrame{.foreground = Colour::Cyan, .background = Colour::Black};
    std::uint8_t menuBarFill = 176;
    Colours pullDown{.foreground = Colour::Green, .background = Colour::Brown};
    Colours pullDownFrame{.foreground = Colour::Cyan, .background = Colour::Brown};
    std::uint8_t pullDownFill = 249;
    Colours highlight{.foreground = Colour::LightCyan, .background = Colour::DarkGray};
    // How long a pressed button stays flat, and how long it shows released
    // before its press is over and its command runs.
    std::chrono::milliseconds pressedLook{500};
    std::chrono::milliseconds releasedLook{250};
};

}  // namespace tui::ui
