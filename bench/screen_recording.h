// Screens recorded from a real program run, for measuring what a terminal is
// sent: a copy of every view the console presents, exactly the screens the
// terminal backend would have been handed, in order.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <tui/console.h>
#include <tui/headless_console.h>

namespace bench {

// One presented screen, with how many keys the program had read by then.
struct RecordedFrame {
    tui::ScreenArray cells{};
    std::optional<tui::CursorPosition> cursor;
    bool wholeScreenDefined = false;
    std::uint8_t startAttribute = 0;
    std::size_t keysRead = 0;

    // The frame as the ScreenRenderer takes it.
    tui::ScreenView view() const {
        return tui::ScreenView{cells, cursor, wholeScreenDefined, startAttribute};
    }
};

// The headless console, keeping a copy of every frame it presents.
class RecordingConsole {
  public:
    RecordingConsole();

    // Space-separated key names, as keyFromName reads them. When they run
    // out, readKey throws tui::ScriptExhausted, which ends the program run.
    void pressKeys(std::string_view names) { console_.pressKeys(names); }

    const std::vector<RecordedFrame>& frames() const { return frames_; }

  private:
    // Before the console, which presents once more as it goes.
    std::vector<RecordedFrame> frames_;
    tui::HeadlessConsole console_;
};

// Runs a program's logic on the keys until they run out and returns every
// frame it presented.
std::vector<RecordedFrame> recordRun(int (*program)(), std::string_view keys);

// The first frame presented after the program had read `keys` keys.
std::size_t firstFrameAfterKeys(const std::vector<RecordedFrame>& frames, std::size_t keys);

}  // namespace bench
