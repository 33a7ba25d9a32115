// Runs one message box on the headless console, whichever build the including
// file is compiled for: both sides share this code, each gets its own
// MessageBox.
#pragma once

#include <tui/headless_console.h>
#include <tui/message_box.h>

#include "sides.h"

namespace both_builds {

inline BoxRun runBox(tui::MessageBox& box) {
    tui::HeadlessConsole console;
    const tui::Rect& place = box.rect();
    BoxRun result{place.left, place.top, place.right, place.bottom, {}};
    console.onKeyRead([&](std::size_t) {
        result.messageRow = tui::HeadlessConsole::rowText(place.top + 2, place.left, place.right);
    });
    console.pressKeys("Space");
    box.run();
    return result;
}

}  // namespace both_builds
