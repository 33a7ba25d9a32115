/*
 * Tests the headless console as a display: input is scripted beforehand, time is a virtual clock,
 * and what a program presents is kept for the test to read. Script calls such as pause, resize and
 * pressKey queue up what the display's reads later take in that order. No real time needs to pass,
 * so the durations can be compared exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include <tui/headless_console.h>
#include <tui/screen/canvas.h>

#include "surface_text.h"

namespace tui {
namespace {

using namespace std::chrono_literals;
using screen::Point;
using screen::Size;
using tui::testing::surfaceRowText;

// Calls the PrintTo overload that GoogleTest uses for its failure messages, so the wording of an
// event can be checked.
std::string printed(const ConsoleEvent& event) {
    std::ostringstream out;
    PrintTo(event, &out);
    return out.str();
}

TEST(HeadlessDisplayTest, HasTheClassicSizeOrTheOneAskedFor) {
    const HeadlessConsole classic;
    EXPECT_EQ(classic.size(), (Size{80, 25}));
    const HeadlessConsole large({500, 200});
    EXPECT_EQ(large.size(), (Size{500, 200}));
    EXPECT_EQ(large.presented().size(), (Size{500, 200}));
}

TEST(HeadlessDisplayTest, ScriptedResizeComesOnTheVirtualClock) {
    HeadlessConsole console({120, 40});
    screen::Display& display = console;
    const auto start = display.now();
    console.pause(300);
    console.resize(100, 30);
    console.pressKey(keys::ENTER);

    // The resize is due at 300 ms, so this wait runs out at 200 ms, and the size stays the old one
    // until the resize is read.
    EXPECT_EQ(display.nextInputWithin(200ms), std::nullopt);
    EXPECT_EQ(display.size(), (Size{120, 40}));
    EXPECT_EQ(display.nextInputWithin(200ms), InputEvent(ResizeEvent{100, 30}));
    EXPECT_EQ(display.size(), (Size{100, 30}));
    // The second wait ended after 100 of its 200 ms, when the resize came: 200 + 100 = 300.
    EXPECT_EQ(display.now() - start, 300ms);
    EXPECT_EQ(display.nextInput(), InputEvent(keys::ENTER));
    EXPECT_THROW(display.nextInput(), ScriptExhausted);

    // An assertion that ends the test, because the next line indexes the events.
    ASSERT_EQ(console.events().size(), 4U);
    EXPECT_EQ(printed(console.events()[2]), "resize read to 100 x 30");
    // The resize counts as well as the one key.
    EXPECT_EQ(console.keysRead(), 2U);
}

TEST(HeadlessDisplayTest, WaitsMoveTheClock) {
    HeadlessConsole console;
    const auto start = console.now();
    console.waitMs(250);
    console.waitMs(50);
    EXPECT_EQ(console.now() - start, 300ms);
}

TEST(HeadlessDisplayTest, ResizeToNothingIsRefused) {
    HeadlessConsole console;
    EXPECT_THROW(console.resize(0, 25), std::invalid_argument);
    EXPECT_THROW(console.resize(80, -1), std::invalid_argument);
    EXPECT_THROW(console.resize(70000, 25), std::invalid_argument);
    // A refused resize must leave nothing in the script.
    EXPECT_EQ(console.keysLeft(), 0U);
}

TEST(HeadlessDisplayTest, KeepsWhatWasPresentedAndItsCursor) {
    HeadlessConsole console({30, 3});
    screen::Surface surface({30, 3});
    const screen::Style style{.foreground = screen::Colour::rgb(255, 128, 0),
                              .background = screen::Colour::palette(17),
                              .attributes = screen::Attributes::Bold};
    screen::Canvas(surface).text({1, 1}, "S\u00f8ren \u674e\u96f7 \U0001F44D\U0001F3FD", style);
    console.present(surface, Point{4, 1});
    // Drawn after present: the console must go on showing the cells as they were when presented.
    screen::Canvas(surface).text({1, 1}, "changed afterwards", style);

    EXPECT_EQ(console.surfacePresentCount(), 1U);
    EXPECT_EQ(console.presentedCursor(), (Point{4, 1}));
    const screen::Surface& shown = console.presented();
    // The text fills columns 1 to 13, with the first wide character on 7 and 8, and 16 blanks
    // complete the 30 columns.
    EXPECT_EQ(surfaceRowText(shown, 1),
              " S\u00f8ren \u674e\u96f7 \U0001F44D\U0001F3FD" + std::string(16, ' '));
    EXPECT_EQ(shown.at({7, 1}).width(), 2);
    EXPECT_TRUE(shown.at({8, 1}).isContinuation());
    EXPECT_EQ(shown.at({7, 1}).style(), style);
    // Presenting without a cursor clears the earlier one instead of keeping it.
    console.present(surface, std::nullopt);
    EXPECT_EQ(console.presentedCursor(), std::nullopt);
}

}  // namespace
}  // namespace tui
