// A message box in the classic look: a framed window with a drop shadow, a
// line of text and a button under it. run() shows it, waits for any key or a
// click (the button plays its pressed look) and puts the screen back.
//
//   ui::MessageBox({.message = "Rows must be 2 to 20"}).run();
#pragma once

#include <optional>
#include <string>

#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>

namespace tui::ui {

struct MessageBoxOptions {
    std::string message{};  // UTF-8
    std::string button = "OK";
    // The window's top-left cell; none centres it on the screen.
    std::optional<Point> at{};
    Theme theme{};
};

class MessageBox {
  public:
    // Throws std::invalid_argument for unshowable text and RectError where
    // the box would leave the screen.
    explicit MessageBox(MessageBoxOptions options);

    void run() const;
    // The window with its frame.
    const Rect& rect() const { return rect_; }

  private:
    std::string message_;  // code page 437
    std::string button_;   // UTF-8
    Theme theme_;
    Rect rect_;
};

}  // namespace tui::ui
