// The web backend's Display against a scripted page: the page's terminal
// made to fill the window, the surface drawn as xterm.js with its
// grapheme-cluster widths shows it (CJK letters and emoji two columns, with
// no placement after them), a new size of the window as a ResizeEvent after
// the last surface has been drawn on it, and the mouse on the whole terminal.
#include "web/web_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include <tui/screen/canvas.h>

#include "scripted_page.h"
#include "surface_terminal.h"

namespace tui::web {
namespace {

using std::chrono::milliseconds;
using testing::ScriptedPage;
using testing::SurfaceTerminal;

// A row of names as an address book lists them, the phone at column 12.
screen::Surface book(screen::Size size) {
    screen::Surface surface(size);
    screen::Canvas canvas(surface);
    const std::string_view names[] = {"Søren", "李雷", "Zoë 👍🏽", "e\u0301mile"};
    for (int row = 0; row < 4; ++row) {
        canvas.text({0, row}, names[row], {});
        canvas.text({12, row}, "555 0100", {});
    }
    return surface;
}

// How xterm.js draws with its grapheme-cluster widths: what the program's
// cells say.
SurfaceTerminal xtermJs(screen::Size size) {
    return SurfaceTerminal(size, SurfaceTerminal::Behaviour{});
}

void expectShows(const SurfaceTerminal& terminal, const screen::Surface& surface) {
    for (int row = 0; row < surface.size().height; ++row) {
        for (int column = 0; column < surface.size().width; ++column) {
            const screen::Cell& cell = surface.at({column, row});
            if (cell.isContinuation()) continue;
            ASSERT_EQ(terminal.cell(column, row).text, cell.text())
                << "column " << column << ", row " << row;
        }
    }
}

TEST(WebDisplay, HasThePageTerminalFillTheWindowAtLeastAtTheMinimum) {
    ScriptedPage page;
    WebDisplay display(page, {40, 10});
    EXPECT_EQ(page.fillsWindow, (screen::Size{40, 10}));
    EXPECT_EQ(display.size(), (screen::Size{80, 25}));
}

// xterm.js draws them as the program counts them: nothing is placed again
// after a CJK letter or an emoji, and the phone column lines up.
TEST(WebDisplay, DrawsWideCharactersInTheColumnsTheProgramGivesThem) {
    ScriptedPage page;
    page.size = {30, 4};
    WebDisplay display(page, {1, 1});
    page.written.clear();
    const screen::Surface surface = book(display.size());
    display.present(surface, std::nullopt);

    SurfaceTerminal terminal = xtermJs(display.size());
    terminal.apply(page.written);
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
    expectShows(terminal, surface);
    EXPECT_NE(page.written.find("李雷"), std::string::npos) << "no placement between the letters";
}

TEST(WebDisplay, AResizeRedrawsTheLastSurfaceOnTheNewSizeThenReachesTheProgram) {
    ScriptedPage page;
    page.size = {30, 4};
    WebDisplay display(page, {1, 1});
    display.present(book(display.size()), std::nullopt);
    page.sizes = {{16, 6}};
    page.written.clear();

    EXPECT_EQ(display.nextInput(), (InputEvent{ResizeEvent{16, 6}}));
    EXPECT_EQ(display.size(), (screen::Size{16, 6}));
    SurfaceTerminal terminal = xtermJs({16, 6});
    terminal.fill("x");
    terminal.apply(page.written);
    expectShows(terminal, book({16, 6}));

    const screen::Surface wider = book({16, 6});
    page.written.clear();
    display.present(wider, screen::Point{3, 5});
    terminal.apply(page.written);
    expectShows(terminal, wider);
    EXPECT_EQ(terminal.cursor(), (screen::Point{3, 5}));
}

TEST(WebDisplay, DecodesKeysAndClicksOnTheWholeTerminal) {
    ScriptedPage page;
    page.size = {120, 40};
    WebDisplay display(page, {1, 1});
    page.input = {"\x1b[B", "\x1b[<0;101;31M\x1b[<0;101;31m"};
    EXPECT_EQ(display.nextInput(), (InputEvent{keys::DOWN}));
    EXPECT_EQ(display.nextInput(), (InputEvent{MouseEvent{MouseEvent::Kind::LeftClick, 100, 30}}));
}

TEST(WebDisplay, AWaitWithATimeLimitEndsWithNothingOrWithWhatCame) {
    ScriptedPage page;
    WebDisplay display(page, {1, 1});
    EXPECT_EQ(display.nextInputWithin(milliseconds{5}), std::nullopt);
    page.input = {"q"};
    EXPECT_TRUE(display.nextInputWithin(milliseconds{5}).has_value());
}

TEST(WebDisplay, CtrlCEndsTheProgram) {
    ScriptedPage page;
    WebDisplay display(page, {1, 1});
    page.input = {"a\x03"};
    EXPECT_THROW(display.nextInput(), Interrupted);
}

}  // namespace
}  // namespace tui::web
