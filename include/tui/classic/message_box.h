// Message boxes: the library's modal notice. A framed window with a drop
// shadow, one line of text and a button under it; running the box shows it,
// waits for any key (the button plays its pressed look) and takes it away,
// restoring the screen exactly. A box is built once and may run any number
// of times.
//
// The builds differ in where the box goes: the mazewalk build puts every box
// at one fixed place of one fixed size (columns 20 to 60, rows 10 to 16); the
// demo build sizes it from the message, at least 30 cells of text area, and
// takes a position from the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <tui/classic/build_variant.h>
#include <tui/classic/button.h>
#include <tui/classic/window.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

class MessageBox : public Window {
  public:
#if defined(TUI_DEMO_BUILD)
    // Defaults for 255: left 38 - n/2 for a message of n characters, top 10,
    // light gray (7) on red (4), fill space, double-line frame, shadow on;
    // the frame, shadow and button colours take their pieces' defaults. The
    // box is columns left to left + W + 3 and rows top to top + 8, W being the
    // message length but at least 30. A box that would leave the screen keeps
    // the full-screen default window. Nothing is drawn.
    MessageBox(const char* message, const char* buttonLabel, std::uint8_t left = DEFAULT,
               std::uint8_t top = DEFAULT, std::uint8_t foreground = DEFAULT,
               std::uint8_t background = DEFAULT, std::uint8_t fillCharacter = DEFAULT,
               std::uint8_t frameForeground = DEFAULT, std::uint8_t frameBackground = DEFAULT,
               std::uint8_t frameStyle = DEFAULT, std::uint8_t shadowFlag = DEFAULT,
               std::uint8_t shadowForeground = DEFAULT, std::uint8_t shadowBackground = DEFAULT,
               std::uint8_t buttonLabelForeground = DEFAULT,
               std::uint8_t buttonLabelBackground = DEFAULT,
               std::uint8_t buttonFrameForeground = DEFAULT,
               std::uint8_t buttonFrameBackground = DEFAULT);
#else
    // Defaults for 255: light gray (7) on red (4), fill space, double-line
    // frame, shadow on; the frame, shadow and button colours take their
    // pieces' defaults, and the button's label background is always light
    // gray. The message is centred on row 12 (38 characters fit inside the
    // border), the button under it on rows 13 to 15. Nothing is drawn.
    MessageBox(const char* message, const char* buttonLabel, std::uint8_t foreground = DEFAULT,
               std::uint8_t background = DEFAULT, std::uint8_t fillCharacter = DEFAULT,
               std::uint8_t frameForeground = DEFAULT, std::uint8_t frameBackground = DEFAULT,
               std::uint8_t frameStyle = DEFAULT, std::uint8_t shadowFlag = DEFAULT,
               std::uint8_t shadowForeground = DEFAULT, std::uint8_t shadowBackground = DEFAULT,
               std::uint8_t buttonLabelForeground = DEFAULT,
               std::uint8_t buttonFrameForeground = DEFAULT,
               std::uint8_t buttonFrameBackground = DEFAULT);
#endif
    ~MessageBox();

    // Shows the box with its message and button, presses the button (any key,
    // consumed and not reported) and hides the box again; the button lies in
    // the interior and vanishes with it.
    void run();

    const std::string& message() const {
        return message_;
    }

  private:
    std::uint8_t messageColumn() const;

    std::string message_;
    std::unique_ptr<Button> button_;
#if defined(TUI_DEMO_BUILD)
    std::uint8_t width_;
#endif
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
