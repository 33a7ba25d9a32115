// Windows: a framed rectangle with a filled interior and an optional drop
// shadow. Showing a window saves every cell it covers and paints it; hiding
// it puts the saved cells back, so windows open over anything and close
// without a trace. Message boxes, input boxes and menus are windows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/classic/frame.h>
#include <tui/classic/shadow.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

class Window {
  public:
    // Thirteen byte parameters; 255 selects the default. A window of thirteen
    // 255s is the whole screen: a cyan-on-black double-line frame around a
    // 78 x 23 interior of light shade (176) in green on red, without shadow.
    // A shadowFlag of 0 (its default) leaves the window without shadow, any
    // other value gives it one; frameStyle is the Frame's (0 double-line,
    // any other value single-line). The drop shadow lies two columns right
    // and one row below the window.
    // Constructing draws nothing.
    explicit Window(std::uint8_t left = DEFAULT, std::uint8_t top = DEFAULT,
                    std::uint8_t right = DEFAULT, std::uint8_t bottom = DEFAULT,
                    std::uint8_t foreground = DEFAULT, std::uint8_t background = DEFAULT,
                    std::uint8_t fillCharacter = DEFAULT, std::uint8_t frameForeground = DEFAULT,
                    std::uint8_t frameBackground = DEFAULT, std::uint8_t frameStyle = DEFAULT,
                    std::uint8_t shadowFlag = DEFAULT, std::uint8_t shadowForeground = DEFAULT,
                    std::uint8_t shadowBackground = DEFAULT);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sets the window up again from scratch with new parameters, while it is
    // not shown. The demo build refuses a rectangle that is empty or leaves
    // the screen and then changes nothing.
    void init(std::uint8_t left = DEFAULT, std::uint8_t top = DEFAULT, std::uint8_t right = DEFAULT,
              std::uint8_t bottom = DEFAULT, std::uint8_t foreground = DEFAULT,
              std::uint8_t background = DEFAULT, std::uint8_t fillCharacter = DEFAULT,
              std::uint8_t frameForeground = DEFAULT, std::uint8_t frameBackground = DEFAULT,
              std::uint8_t frameStyle = DEFAULT, std::uint8_t shadowFlag = DEFAULT,
              std::uint8_t shadowForeground = DEFAULT, std::uint8_t shadowBackground = DEFAULT);

    // Saves and paints the frame, the interior and the shadow.
    void show();
    // Puts back everything show saved.
    void hide();
    // Hides the window, moves it to a rectangle of the same size and shows it.
    void moveTo(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);

    // The window's own rectangle and its interior.
    const Rect& rect() const;
    const Rect& inner() const;
    std::uint8_t foreground() const { return foreground_; }
    std::uint8_t background() const { return background_; }
    std::uint8_t fillCharacter() const { return fillChar_; }
    bool hasShadow() const { return hasShadow_ != 0; }

  private:
    std::uint8_t foreground_ = 2;
    std::uint8_t background_ = 4;
    std::uint8_t fillChar_ = 176;
    // Empty only in a demo-build window whose every set-up was refused; the
    // shadows exist only while hasShadow_ is not 0.
    std::optional<Frame> frame_;
    std::optional<Rect> inner_;
    std::vector<ScreenCell> saved_;
    std::optional<Shadow> rightShadow_;
    std::optional<Shadow> bottomShadow_;
    std::uint8_t hasShadow_ = 0;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
