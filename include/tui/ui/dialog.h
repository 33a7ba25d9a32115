// Dialogs: a framed window with its drop shadow holding widgets in a focus
// order, the order they were added in.
//
// Tab and Shift-Tab move the focus (wrapping round), a click focuses the
// widget under it and hands it the click, Enter that the focused widget does
// not use presses the default button, Esc (or a right click) cancels. A
// dialog runs modally, or inside a loop the program owns:
//
//   ui::Dialog dialog({.title = "Clock"});
//   auto& time = dialog.add(ui::Label({.text = "00:00:00"}), {.row = 1, .column = 2});
//   dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 3, .column = 2});
//   dialog.show();
//   while (!dialog.finished()) {
//       if (auto input = tui::readInput(std::chrono::milliseconds(200))) dialog.handle(*input);
//       time.setText(now());
//       dialog.redraw();
//   }
//   dialog.hide();
//
// Only what changed is drawn again: the frame once at show(), each widget
// when it asked (Widget::invalidate) or its focus changed.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tui/ui/button.h>
#include <tui/ui/canvas.h>
#include <tui/ui/geometry.h>
#include <tui/ui/theme.h>
#include <tui/ui/widget.h>

namespace tui::ui {

// Where a widget goes: its top-left cell in the dialog's interior, 0-based,
// row 0 being the first row inside the frame.
struct Place {
    int row = 0;
    int column = 0;
};

struct DialogOptions {
    std::string title{};  // UTF-8, on the frame's top row
    // The window with its frame; none: sized from what it holds (with
    // `margin` blank cells round it) and centred on the screen.
    std::optional<Rect> rect{};
    bool shadow = true;
    int margin = 1;
    Theme theme{};
};

class Dialog {
  public:
    explicit Dialog(DialogOptions options = {});

    // Takes the widget in at a place of the interior and hands back the one it
    // keeps. The first focusable widget gets the focus. Widgets are added
    // before the dialog is first shown.
    template <std::derived_from<Widget> W>
    W& add(W widget, Place at) {
        auto kept = std::make_unique<W>(std::move(widget));
        W& added = *kept;
        adopt(std::move(kept), at);
        return added;
    }

    // Called when an Accept button would end the dialog: false keeps it open
    // (after telling the user why, say, and focusing the widget to fix).
    void onAccept(std::function<bool()> check) { acceptCheck_ = std::move(check); }

    // Shows the dialog, handles input until a button or Esc ends it, hides it
    // and returns the button that ended it: none on cancel.
    const Button* run();

    // The pieces of run() for a loop of one's own.
    void show();
    void hide();
    // Handles one input; true when something used it.
    bool handle(const InputEvent& input);
    // Draws what changed and places the cursor for the focused widget.
    void redraw();
    bool finished() const { return finished_; }
    // The button that ended it; none while it runs or after a cancel.
    const Button* result() const { return result_; }
    // Lets it run again after it finished.
    void reset();

    // Gives the focus to one of its widgets.
    void focus(const Widget& widget);
    const Widget* focusedWidget() const;

    // The window with its frame (laid out when first asked, or at show()).
    const Rect& rect();
    const Theme& theme() const { return options_.theme; }
    bool shown() const { return saved_.has_value(); }

  private:
    struct Held {
        std::unique_ptr<Widget> widget;
        Place place;
    };

    // How its errors name it: dialog "title".
    std::string name() const;
    void adopt(std::unique_ptr<Widget> widget, Place at);
    void layOut();
    void drawWindow() const;
    void moveFocus(int step);
    void focusAt(std::size_t index);
    bool handleMouse(const MouseEvent& mouse);
    bool handleKey(KeyCode key);
    Widget* widgetAt(Point cell) const;
    // The first of its buttons, in focus order, for which `test` holds.
    Button* findButton(const std::function<bool(Button&)>& test) const;
    Button* defaultButton() const;
    // Presses the buttons whose press was asked for and acts on their role.
    void pressRequested();
    void pressed(Button& button);
    void cancel();

    DialogOptions options_;
    std::string title_;
    std::vector<Held> widgets_;
    std::optional<std::size_t> focus_;
    std::optional<Rect> rect_;
    std::optional<SavedCells> saved_;
    std::function<bool()> acceptCheck_;
    const Button* result_ = nullptr;
    bool finished_ = false;
};

}  // namespace tui::ui
