// A web page for the web backend's tests: its terminal keeps every byte
// written to it and hands out input as the test scripted it, one chunk for
// each wait; a wait with a time limit lets that time pass, one without one
// finds the input the script has next. The terminal is 80 x 25 until the
// program has it fill the window, and then takes the sizes the script gives,
// one for each wait, before the input of that wait.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <tui/screen/geometry.h>

#include "web/page.h"

namespace tui::testing {

class ScriptedPage final : public web::Page {
  public:
    using milliseconds = std::chrono::milliseconds;

    struct Wait {
        bool forFrame;
        std::optional<milliseconds> timeout;
    };

    void write(std::string_view bytes) override { written += bytes; }
    std::string awaitInput(std::optional<milliseconds> timeout) override {
        waits.push_back({false, timeout});
        const bool resized = takeNextSize();
        if (input.empty()) {
            if (resized) return {};
            if (!timeout) throw std::runtime_error("a wait for input that never comes");
            std::this_thread::sleep_for(*timeout);
            return {};
        }
        return next();
    }
    std::string awaitFrame() override {
        waits.push_back({true, std::nullopt});
        return input.empty() ? std::string() : next();
    }
    void toneOn(std::uint16_t frequency) override { tones.push_back(frequency); }
    void toneOff() override { tones.push_back(0); }
    void fillWindow(screen::Size minimum) override { fillsWindow = minimum; }
    screen::Size terminalSize() override { return size; }
    void programEnded(std::string_view) override {}

    std::deque<std::string> input;
    // The window's sizes, each taken by the next wait for input.
    std::deque<screen::Size> sizes;
    screen::Size size{80, 25};
    std::optional<screen::Size> fillsWindow;
    std::string written;
    std::vector<Wait> waits;
    std::vector<int> tones;

  private:
    std::string next() {
        std::string chunk = input.front();
        input.pop_front();
        return chunk;
    }
    bool takeNextSize() {
        if (sizes.empty() || !fillsWindow) return false;
        size = sizes.front();
        sizes.pop_front();
        return true;
    }
};

}  // namespace tui::testing
