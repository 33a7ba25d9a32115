#include "screen_recording.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "headless_console.h"
#include "keys.h"

namespace bench {

RecordingConsole::RecordingConsole() : session_(*this) {}

void RecordingConsole::pressKeys(std::string_view names) {
    while (!names.empty()) {
        const std::size_t start = names.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        names.remove_prefix(start);
        const std::size_t end = std::min(names.find(' '), names.size());
        const std::string_view name = names.substr(0, end);
        const std::optional<tui::KeyCode> key = tui::keyFromName(name);
        if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
        script_.push_back(*key);
        names.remove_prefix(end);
    }
}

tui::KeyCode RecordingConsole::nextKey() {
    if (keysRead_ == script_.size()) throw tui::ScriptExhausted();
    return script_[keysRead_++];
}

void RecordingConsole::present(const tui::ScreenView& view) {
    frames_.push_back(RecordedFrame{view.cells, view.cursor, view.wholeScreenDefined,
                                    view.startAttribute, keysRead_});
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
