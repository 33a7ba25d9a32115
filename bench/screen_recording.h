// Screens recorded from a real program run, for measuring what a terminal is
// sent. A RecordingConsole is a headless backend like the test one, except
// that it keeps a copy of every view the console presents: exactly the
// screens the terminal backend would have been handed, in order.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console.h"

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

class RecordingConsole final : public tui::ConsoleBackend {
  public:
    RecordingConsole();

    // Space-separated key names, as keyFromName reads them. When they run
    // out, readKey throws tui::ScriptExhausted, which ends the program run.
    void pressKeys(std::string_view names);

    const std::vector<RecordedFrame>& frames() const { return frames_; }

    tui::KeyCode nextKey() override;
    void waitMs(std::uint16_t) override {}
    void toneOn(std::uint16_t) override {}
    void toneOff() override {}
    void present(const tui::ScreenView& view) override;

  private:
    std::vector<tui::KeyCode> script_;
    std::size_t keysRead_ = 0;
    std::vector<RecordedFrame> frames_;
    tui::ConsoleSession session_;
};

// Runs a program's logic on the keys until they run out and returns every
// frame it presented.
std::vector<RecordedFrame> recordRun(int (*program)(), std::string_view keys);

// The first frame presented after the program had read `keys` keys.
std::size_t firstFrameAfterKeys(const std::vector<RecordedFrame>& frames, std::size_t keys);

}  // namespace bench
