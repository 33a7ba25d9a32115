/*
 * Runs the whole menu demo on scripted input and compares the screen at each key read with an
 * expected picture of the bar over the tiles. The keyboard test also checks the clicks and the
 * cleared screen at the end; the mouse test pairs clicks and wheel steps with the keys that must
 * have the same effect. The tile pattern is captured before the program runs, since the program
 * covers and finally clears it.
 */
#include "menudemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>

#include "menu_fixtures.h"
#include "mouse_fixtures.h"

namespace {

using tui::HeadlessConsole;
using tui::ScreenArray;
using tui::testing::Span;

// The tiled screen with the bar shown and its highlight on the given cells.
ScreenArray barOverTiles(const ScreenArray& tiles, Span highlight) {
    // The order matters: labels overwrite the shade, and the highlight comes last because it
    // recolours cells that already carry the label colour. The shadow is two columns wide at the
    // right and one row deep below.
    tui::testing::Picture picture(tiles);
    picture.singleFrame({0, 0, 23, 2}, 0x03)
        .fill(1, 1, 22, 1, 176, 0x24)
        .text(1, 1, "Brax", 0x24)
        .text(6, 1, "Unda", 0x24)
        .text(11, 1, "Sorp", 0x24)
        .text(16, 1, "Halvern", 0x24)
        .recolour(24, 1, 25, 2, 0x08)
        .recolour(2, 3, 25, 3, 0x08)
        .recolour(highlight.first, 1, highlight.last, 1, tui::testing::DEFAULT_HIGHLIGHT);
    return picture.cells();
}

struct WalkCase {
    const char* keys;              // Esc follows
    std::vector<Span> highlights;  // at every key read, Esc included
    int clicks;
};

TEST(Menudemo, ShowsTheBarOverTheTilesWalksItAndClearsTheScreenOnEsc) {
    // Neighbouring spans share the gap column between their labels.
    const Span brax{1, 5}, unda{5, 10}, sorp{10, 15}, halvern{15, 22};
    // Enter runs an entry without an action, so it repeats the highlight and adds no click: seven
    // keys with three Rights give eight screens and three clicks.
    const WalkCase cases[] = {
        {"", {brax}, 0},
        {"Right Right Right Right", {brax, unda, sorp, halvern, brax}, 4},
        {"Left Left Left Left", {brax, halvern, sorp, unda, brax}, 4},
        {"Enter Right Enter Right Enter Right Enter",
         {brax, brax, unda, unda, sorp, sorp, halvern, halvern},
         3},
        {"a Tab 1", {brax, brax, brax, brax}, 0},
    };
    for (const WalkCase& c : cases) {
        HeadlessConsole console;
        tui::paintTiles(0);
        const ScreenArray tiles = tui::screenCells();
        // Wipes out the tiles painted for the expected picture, so the test passes only if the
        // program paints its own.
        tui::fillScreen(7, 1, 'x');
        console.pressKeys(std::string(c.keys) + " Esc");
        std::vector<ScreenArray> shots;
        tui::testing::recordScreens(console, shots);

        EXPECT_EQ(menudemo::run(), 0);

        ASSERT_EQ(shots.size(), c.highlights.size()) << c.keys;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i], barOverTiles(tiles, c.highlights[i])) << c.keys << ", key " << i;
        }
        EXPECT_EQ(tui::testing::soundEvents(console), tui::testing::clicks(c.clicks, 200, 10));
        // The screen must end as spaces with attribute 7, with neither tiles nor the x filling
        // left.
        for (const tui::ScreenCell cell : tui::screenCells())
            ASSERT_EQ(cell, 0x0720);
        EXPECT_EQ(HeadlessConsole::cursor(), (tui::CursorPosition{0, 0}));
    }
}

// The whole program by the mouse: each label runs as Enter does (it does
// nothing), the wheel walks the bar, a right click ends the program. Every
// script ends the program, so that what each did shows in its clicks.
TEST(Menudemo, TheMouseWalksTheBarAndEndsTheProgramAsTheKeysDo) {
    namespace t = tui::testing;
    // Restores the same starting screen for each run, so that runs can be compared.
    const auto run = [] {
        tui::fillScreen(7, 1, 'x');
        menudemo::run();
    };
    const t::Script end = t::rightClick(40, 12);
    // Both ends of a label count: column 7 lies inside Unda, 16 is the first cell of Halvern and 4
    // the last of Brax. From Sorp back to Brax takes two Lefts. A click on the tiles followed by
    // Right must equal Right alone, so the click itself does nothing.
    t::expectMouseAsKeys(
        {
            {"right click", end, t::pressed("Esc")},
            {"Unda", t::then(t::click(7, 1), end), t::pressed("Right Enter Esc")},
            {"Halvern", t::then(t::click(16, 1), end), t::pressed("Left Enter Esc")},
            {"Sorp, then Brax", t::then(t::then(t::click(11, 1), t::click(4, 1)), end),
             t::pressed("Right Right Enter Left Left Enter Esc")},
            {"the wheel", t::then(t::then(t::wheelDown(), t::wheelDown()), t::wheelUp()),
             t::pressed("Right Right Left")},
            {"the tiles", t::then(t::click(40, 12), t::pressed("Right")), t::pressed("Right")},
        },
        run);
}
}  // namespace
