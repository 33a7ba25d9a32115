// mazewalk inside GNU screen, itself in a tmux pane: screen shows 24-bit
// colours as gray, so the program must send its 16 colours there even where
// the terminal around declares COLORTERM=truecolor, and the menus must walk
// as anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

// The bar's colours as 16-colour SGRs show them (red on green, and the
// highlight bright cyan on dark gray), cell 2 being "Demo"'s first letter
// and cell 7 "Design"'s.
constexpr int DEMO = 2;
constexpr int DESIGN = 7;
constexpr int BAR_ROW = 2;

bool highlighted(const Screen& screen, int column) {
    const Cell& cell = screen.at(column, BAR_ROW);
    return cell.foreground == Colour::ansi(14) && cell.background == Colour::ansi(8);
}

bool plain(const Screen& screen, int column) {
    const Cell& cell = screen.at(column, BAR_ROW);
    return cell.foreground == Colour::ansi(1) && cell.background == Colour::ansi(2);
}

// A screenrc of its own: no start-up message over the program's screen.
struct ScreenConfiguration {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("mazewalk-e2e-screenrc-" + std::to_string(::getpid()));
    ScreenConfiguration() { std::ofstream(file) << "startup_message off\n"; }
    ~ScreenConfiguration() { std::filesystem::remove(file); }
};

TEST(MazewalkInGnuScreen, SendsSixteenColoursWhateverColortermSaysAndWalksTheMenus) {
    if (std::string(SCREEN_PATH).empty()) GTEST_SKIP() << "GNU screen is not installed";
    const ScreenConfiguration configuration;
    // Inside screen the program leaves the mouse alone by itself (screen would
    // hold a lone Esc back while it is reported), so each Esc below acts at once.
    ProgramInPane pane({.program = SCREEN_PATH,
                        .arguments = {"-c", configuration.file.string(), MAZEWALK_PATH},
                        .colorterm = "truecolor"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return highlighted(s, DEMO); }))
        << describe(pane.screen().at(DEMO, BAR_ROW).foreground) << " on "
        << describe(pane.screen().at(DEMO, BAR_ROW).background);
    EXPECT_TRUE(plain(pane.screen(), DESIGN));

    pane.tmux().sendKeys({"Right"});
    ASSERT_TRUE(pane.waitForScreen(
        [](const Screen& s) { return highlighted(s, DESIGN) && plain(s, DEMO); }));
    pane.tmux().sendKeys({"Right", "Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("Searching speed"); }));
    pane.tmux().sendKeys({"Escape"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return !s.contains("Searching speed"); }));
    pane.tmux().sendKeys({"Escape"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
}

}  // namespace
}  // namespace tui::e2e
