// The console backend of the programs in a web page: the 80 x 25 screen in
// an xterm.js terminal, keys and the mouse from it, waits that give control
// back to the browser, tones through Web Audio.
//
// The terminal backend's own screen renderer makes the bytes the page's
// terminal draws, and its input queue decodes the bytes that terminal sends,
// so a page follows the same output rules and decodes keys and the mouse as a
// terminal does. The questions a terminal is asked at start are answered here
// for xterm.js, which is always a narrow UTF-8 terminal of 80 x 25 cells with
// 24-bit colour and a cursor at the top left: the exact PC palette, the code
// page 437 glyphs in UTF-8, no placement after glyphs of ambiguous width, and
// runs of one cell as rep, ech and el. The page keeps the terminal at 80 x 25
// by scaling its font, so no size notice is ever needed.
//
// Ctrl-C ends the program as on a terminal: the wait in which it comes throws
// Interrupted, so that every destructor runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <tui/console.h>

#include "vt/screen_renderer.h"
#include "web/page.h"
#include "web/page_input.h"

namespace tui::web {

class WebConsole final : public ConsoleBackend {
  public:
    // Turns mouse reporting on and autowrap off in the page's terminal.
    explicit WebConsole(Page& page);
    // Silences the tone and stops the mouse reports.
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // Waits, without using the processor, until a key is typed or the mouse
    // clicked or turned its wheel; throws Interrupted.
    tui::InputEvent nextInput() override;
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds limit) override;
    // Lets that much time pass in the browser, taking in keys meanwhile; a
    // wait of 0 lasts until the browser has drawn the next frame, so that a
    // program that shows every step at no pause runs at the browser's pace.
    void waitMs(std::uint16_t milliseconds) override;
    void toneOn(std::uint16_t frequency) override;
    void toneOff() override;
    void present(const ScreenView& view) override;

  private:
    using Clock = PageInput::Clock;

    Page& page_;
    PageInput input_;
    terminal::ScreenRenderer renderer_;
    std::string update_;
    bool sounding_ = false;
};

}  // namespace tui::web
