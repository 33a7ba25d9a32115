// The example program on the headless console: keys come from a script, the
// screen is looked at whenever the program waits for a key.
#include "hello.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>

namespace {

using tui::HeadlessConsole;

// Runs the program on the keys and keeps the screen's text at every key read.
std::vector<std::vector<std::string>> screensDuring(HeadlessConsole& console, const char* keys) {
    std::vector<std::vector<std::string>> screens;
    console.onKeyRead([&](std::size_t) { screens.push_back(HeadlessConsole::screenText()); });
    console.pressKeys(keys);
    EXPECT_EQ(hello::run(), 0);
    return screens;
}

TEST(Hello, ShowsTheNoteAndTheBarAndEndsOnEscWithTheScreenCleared) {
    HeadlessConsole console;
    const auto screens = screensDuring(console, "Esc");

    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][1].substr(1, 4), "File");
    EXPECT_EQ(screens[0][10].substr(22, 28), "File > Say hello greets you.");
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        EXPECT_EQ(HeadlessConsole::rowText(row), std::string(80, ' ')) << "row " << row;
    }
}

TEST(Hello, SayHelloGreetsInAMessageBoxAndTheMenuComesBack) {
    HeadlessConsole console;
    // Open File, choose Say hello, any key closes the box, Esc twice ends.
    const auto screens = screensDuring(console, "Enter Enter Space Esc Esc");

    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[1][4].substr(2, 9), "Say hello");
    EXPECT_NE(screens[2][12].find("Hello, world!"), std::string::npos);
    EXPECT_EQ(screens[3], screens[1]);  // the box has gone without a trace
    EXPECT_EQ(screens[3][12].find("Hello, world!"), std::string::npos);
}

TEST(Hello, HelpSaysHowToLeave) {
    HeadlessConsole console;
    const auto screens = screensDuring(console, "Enter Down Enter Space Esc Esc");

    ASSERT_EQ(screens.size(), 6u);
    EXPECT_NE(screens[3][12].find("Esc closes a menu, Esc on the bar ends"), std::string::npos);
}

}  // namespace
