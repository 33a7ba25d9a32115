// The web page a program runs in, as the web console sees it: a terminal
// (xterm.js) that takes the screen's bytes and gives the bytes of the keys
// typed and the mouse, a browser that must get control back while the
// program waits, and a speaker.
//
// The console talks to the page through this interface alone, so that it
// runs the same against the browser (browser_page.cpp, in the emscripten
// build) and against a page a test scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // The program is over: the page says so, with how it ended.
    virtual void programEnded(std::string_view how) = 0;
};

}  // namespace tui::web
