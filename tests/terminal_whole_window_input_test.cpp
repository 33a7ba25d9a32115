// Mouse reports on a screen of the window's size: cells beyond the classic
// 80 x 25 count once the decoder knows the screen is larger, and none beyond
// the screen it knows.
#include <gtest/gtest.h>

#include "vt/key_decoder.h"

namespace tui::terminal {
namespace {

std::vector<TerminalEvent> decode(KeyDecoder& decoder, std::string_view bytes) {
    EventQueue out;
    for (const char byte : bytes)
        decoder.feed(static_cast<std::uint8_t>(byte), out);
    return {out.begin(), out.end()};
}

TEST(WholeWindowMouse, ReportsCountOnTheScreenTheDecoderIsGiven) {
    struct Case {
        int columns;
        int rows;
        const char* report;
        bool counts;
    };
    for (const Case c :
         {Case{80, 25, "\x1b[<0;100;30M", false}, Case{120, 40, "\x1b[<0;100;30M", true},
          Case{120, 40, "\x1b[<0;120;40M", true}, Case{120, 40, "\x1b[<0;121;40M", false}}) {
        KeyDecoder decoder;
        decoder.setScreenSize(c.columns, c.rows);
        const std::vector<TerminalEvent> events = decode(decoder, c.report);
        const bool mouse = events.size() == 1 && std::holds_alternative<MouseReport>(events[0]);
        EXPECT_EQ(mouse, c.counts) << c.report << " on " << c.columns << " x " << c.rows;
    }
}

}  // namespace
}  // namespace tui::terminal
