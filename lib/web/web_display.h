// The Display of a program of the modern layer in a web page: the page's
// xterm.js terminal, which takes the window's size and follows it (never
// smaller than the program's minimum: the page scrolls instead, so no size
// notice is needed). A change of size reaches the program as a ResizeEvent
// once the terminal has it, after the last surface has been drawn again on
// the new size (cut or padded), so that the terminal never shows a stale
// picture meanwhile. The surface goes out through the same renderer as on a
// terminal (lib/vt/), told what xterm.js is, with its Unicode widths those
// of the program's (the page turns on xterm.js's grapheme-cluster widths):
// emoji and CJK letters two columns. Keys, the mouse and Ctrl-C as for the
// web console (page_input.h); the clock is the steady clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <tui/screen/display.h>
#include <tui/screen/surface.h>

#include "vt/screen_renderer.h"
#include "web/page.h"
#include "web/page_input.h"

namespace tui::web {

class WebDisplay final : public screen::Display {
  public:
    // Has the page's terminal fill the window, and turns the mouse on and
    // autowrap off in it.
    WebDisplay(Page& page, screen::Size minimum);
    // Stops the mouse reports and shows the cursor.
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    screen::Size size() const override { return size_; }
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override;
    tui::InputEvent nextInput() override;
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds limit) override;
    Clock::time_point now() const override { return Clock::now(); }

  private:
    void followTerminalSize();
    void render();
    const screen::Surface& surfaceForSize();

    Page& page_;
    PageInput input_;
    terminal::ScreenRenderer renderer_;
    screen::Size size_;
    std::optional<screen::Surface> surface_;
    std::optional<screen::Point> cursor_;
    screen::Surface fitted_;
    std::string update_;
};

}  // namespace tui::web
