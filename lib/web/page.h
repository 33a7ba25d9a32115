// The web page a program runs in, as the web console and the web display see
// it: a terminal (xterm.js) that takes the screen's bytes and gives the bytes
// of the keys typed and the mouse, a browser that must get control back while
// the program waits, and a speaker. The terminal is 80 x 25 cells, unless a
// program of the modern layer has it take the window's size.
//
// The console and the display talk to the page through this interface alone, so that it
// runs the same against the browser (browser_page.cpp, in the emscripten
// build) and against a page a test scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tui/screen/geometry.h>

namespace tui::web {

class Page {
  public:
    virtual ~Page() = default;

    // Hands bytes to the terminal, which draws them when the browser next draws.
    virtual void write(std::string_view bytes) = 0;
    // Gives control to the browser until the terminal has input for the
    // program or the time is up (none: until input comes), then returns the
    // bytes that came, empty when none did. A page may hand them over in
    // pieces, keeping the rest for the next call, which then does not wait.
    virtual std::string awaitInput(std::optional<std::chrono::milliseconds> timeout) = 0;
    // Gives control to the browser until it has drawn the next frame, then
    // returns the bytes that came meanwhile.
    virtual std::string awaitFrame() = 0;
    virtual void toneOn(std::uint16_t frequency) = 0;
    virtual void toneOff() = 0;
    // From now on the terminal takes the size of the room the window gives
    // it, and follows the window, never smaller than `minimum` (the page
    // scrolls instead). A change of size wakes a wait for input.
    virtual void fillWindow(screen::Size minimum) = 0;
    // The terminal's size now, in cells.
    virtual screen::Size terminalSize() = 0;
    // The program is over: the page says so, with how it ended.
    virtual void programEnded(std::string_view how) = 0;
};

}  // namespace tui::web
