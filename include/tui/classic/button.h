// Buttons: a one-line push button, a small framed window with a label inside.
//
// A button never decides anything. It is the acknowledgement step of a modal
// exchange: the program shows it, then presses it, and the press waits for
// any key and answers with the border going flat for half a second. Every
// message box owns one; buttondemo and the About text use one directly.
#pragma once

#include <cstdint>
#include <memory>

#include <tui/classic/build_variant.h>
#include <tui/classic/frame.h>
#include <tui/classic/window.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

class Button {
  public:
    // The longest label a button keeps; longer labels are cut.
    static constexpr int MAX_LABEL_LENGTH = 19;

    // A button whose window covers columns x to x + n + 3 and rows y to y + 2
    // for a label of n characters, with one blank cell each side of the label.
    // Defaults for 255: label red (4) on cyan (3), frame light gray (7) on red
    // (4); x and y are plain coordinates. The label is copied; nothing is drawn.
    Button(const char* label, std::uint8_t x, std::uint8_t y,
           std::uint8_t labelForeground = DEFAULT, std::uint8_t labelBackground = DEFAULT,
           std::uint8_t frameForeground = DEFAULT, std::uint8_t frameBackground = DEFAULT);
    ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Saves what lies under the button and draws it: a single-line border and
    // the label on spaces in the label colours. There is no hide: what the
    // button covered comes back with whatever lies beneath it.
    void show();
    // Waits for any key (it is consumed, not looked at) or a left or right
    // click anywhere on the screen, then plays the pressed look: the border
    // turns into a solid band of the frame background for 500 ms, comes back,
    // and 250 ms later the press is over.
    void press();

    // The label as kept, at most MAX_LABEL_LENGTH characters.
    const char* label() const { return label_; }

  private:
    void writeLabel() const;

    std::unique_ptr<Window> window_;
    std::unique_ptr<Frame> pressedFrame_;
    char label_[MAX_LABEL_LENGTH + 1] = {};
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
