/*
 * Runs a program on scripted keys in a headless console and copies each presented screen, with the
 * number of keys read by then, until the program returns or the keys run out.
 */
#include "screen_recording.h"

#include <tui/headless_console.h>

namespace bench {

RecordingConsole::RecordingConsole() {
    // The callback captures this, so the object must stay at its address while the console can
    // still present.
    console_.onPresent([this](const tui::ScreenView& view) {
        frames_.push_back(RecordedFrame{view.cells, view.cursor, view.wholeScreenDefined,
                                        view.startAttribute, console_.keysRead()});
    });
}

std::vector<RecordedFrame> recordRun(int (*program)(), std::string_view keys) {
    RecordingConsole console;
    console.pressKeys(keys);
    try {
        program();
    } catch (const tui::ScriptExhausted&) {
        // The end of the recording: the program waits for a key no one presses.
    }
    return console.frames();
}

std::size_t firstFrameAfterKeys(const std::vector<RecordedFrame>& frames, std::size_t keys) {
    std::size_t index = 0;
    while (index < frames.size() && frames[index].keysRead < keys)
        ++index;
    return index;
}

}  // namespace bench
