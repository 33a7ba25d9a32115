// A widget of one's own, written as a program would write it, taking part in
// a dialog's focus order, clicks and redrawing like the library's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <tui/ui.h>

#include "scripted_display.h"

namespace {

namespace ui = tui::ui;
using tui::ui::testing::ScriptedDisplay;

// A number from 1 to 10 shown as "< 5 >": Left and Right step it, a click on
// an arrow too.
class Stepper : public ui::Widget {
  public:
    explicit Stepper(int value) : Widget({.width = 6, .height = 1}), value_(value) {}

    int value() const { return value_; }

    void draw(ui::Canvas& canvas, const ui::Theme& theme) const override {
        const std::string text = "< " + std::to_string(value_) + (value_ < 10 ? " >" : ">");
        canvas.textInWidth({0, 0}, text, (focused() ? theme.focused : theme.dialog).style(), 6);
    }

    bool handle(const tui::InputEvent& input) override {
        if (ui::isKey(input, tui::keys::LEFT)) return step(-1);
        if (ui::isKey(input, tui::keys::RIGHT)) return step(1);
        if (ui::isLeftClick(input))
            return step(relative(*tui::mouseEventOf(input)).column < 3 ? -1 : 1);
        return false;
    }

  private:
    bool step(int by) {
        value_ = std::clamp(value_ + by, 1, 10);
        invalidate();  // drawn again at the dialog's next redraw
        return true;
    }

    int value_;
};

TEST(OwnWidget, TakesPartInTheFocusOrderClicksAndRedrawing) {
    ScriptedDisplay display;
    display.pressKeys("Tab Right Right");
    display.click(33, 10);  // on "<"
    display.pressKeys("Enter");
    ui::Screen screen(display);
    ui::Dialog dialog(screen, {.title = "Speed", .rect = ui::Rect{30, 8, 20, 8}});
    dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 3, .column = 2});
    Stepper& speed = dialog.add(Stepper(5), {.row = 1, .column = 2});
    std::vector<std::string> shown;
    display.onRead([&](std::size_t) { shown.push_back(display.rowText(10, 33, 38)); });
    EXPECT_NE(dialog.run(), nullptr);
    EXPECT_EQ(speed.value(), 6);
    EXPECT_EQ(shown, (std::vector<std::string>{"< 5 > ", "< 5 > ", "< 6 > ", "< 7 > ", "< 6 > "}));
}

}  // namespace
