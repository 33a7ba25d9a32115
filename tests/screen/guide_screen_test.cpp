// The screen model's part of docs/library.md, built and run: a centred dialog
// over the program's own screen, centred again after a resize.
#include <gtest/gtest.h>

#include <variant>

#include <tui/headless_console.h>
#include <tui/screen/canvas.h>
#include <tui/screen/layers.h>

#include "surface_text.h"

namespace {

namespace screen = tui::screen;

// A centred dialog over the program's own screen, centred again on a resize.
void showAddresses(screen::Display& display) {
    const screen::Style desktopLook{.foreground = screen::Colour::LightGray,
                                    .background = screen::Colour::Blue};
    const screen::Style boxLook{.foreground = screen::Colour::Black,
                                .background = screen::Colour::LightGray};
    const screen::Size dialogSize{40, 10};
    screen::LayerStack stack(display.size());
    // The value push returns names the layer for the whole loop; neither the resize nor the move
    // below replaces it.
    const auto dialog =
        stack.push(screen::centredIn(stack.base().bounds(), dialogSize), screen::Shadow{});
    // It is not resized in the loop: compose takes it to the size of the stack.
    screen::Surface shown(display.size());
    for (;;) {
        // Both surfaces are painted again on each pass, because a resize can add cells to the base
        // that do not have the desktop's look yet.
        screen::Canvas desktop(stack.base());
        desktop.fill(desktop.bounds(), desktopLook);
        screen::Canvas box(stack.surfaceOf(dialog));
        box.fill(box.bounds(), boxLook);
        box.frame(box.bounds(), boxLook, screen::FrameStyle::Double);
        box.title(box.bounds(), "Addresses", boxLook);
        // Two columns stay free on either side of the text: 2 + 36 + 2 is the dialog's 40.
        box.sub({2, 2, 36, 1}).textInWidth({0, 0}, "Søren Dubois, 李雷 👍🏽", boxLook, 36);
        stack.compose(shown);
        display.present(shown, std::nullopt);

        const tui::InputEvent input = display.nextInput();
        if (const auto* resize = std::get_if<tui::ResizeEvent>(&input)) {
            // The stack is resized first, since the dialog is then centred in the bounds of the
            // base.
            stack.resize({resize->columns, resize->rows});
            stack.move(dialog, screen::centredIn(stack.base().bounds(), dialogSize));
        } else if (input == tui::InputEvent(tui::keys::ESC)) {
            return;
        }
    }
}

// The script has to end with ESC, the loop's only way out. In 100 x 30 the dialog's corner is at
// ((100 - 40) / 2, (30 - 10) / 2), which is (30, 10), and its last cell at (69, 19).
TEST(GuideScreenTest, DialogIsCentredAgainAfterAResize) {
    using tui::HeadlessConsole;
    HeadlessConsole console({120, 40});
    console.pause(500);
    console.resize(100, 30);
    console.pressKey(tui::keys::ESC);
    showAddresses(console);
    EXPECT_EQ(console.size(), (tui::screen::Size{100, 30}));
    EXPECT_EQ(console.presented().at({30, 10}).text(), "╔");
    const tui::screen::Surface& shown = console.presented();
    EXPECT_EQ(shown.at({69, 19}).text(), "╝");
    // Box column 2 and row 2 are screen (32, 12). The text takes 21 columns, so 15 blanks pad it
    // to 36.
    EXPECT_EQ(tui::testing::surfaceRowText(shown, 12, 32, 67),
              "Søren Dubois, 李雷 👍🏽" + std::string(15, ' '));
    // The shadow darkens the desktop right of the dialog, from its second row.
    EXPECT_EQ(shown.at({70, 11}).style(), tui::screen::Shadow{}.style);
    EXPECT_EQ(shown.at({70, 10}).style().background, tui::screen::Colour::Blue);
    // One for the first screen and one after the resize; ESC returns before a third.
    EXPECT_EQ(console.surfacePresentCount(), 2U);
}

}  // namespace
