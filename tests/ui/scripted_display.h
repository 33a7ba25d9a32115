// A display for the modern layer's tests: input from a script, a virtual
// clock that only moves while the program waits for input, and the surface
// and cursor it was last shown, to look at whenever the program reads.
//
//   ScriptedDisplay display({80, 25});
//   display.pressKeys("Tab Enter");
//   display.pause(500);              // the next input comes 500 ms later
//   display.resizeTo({120, 40});
//   ui::Screen screen(display);
//   ...
//   EXPECT_EQ(display.rowText(5, 20, 29), "╔═ Sizes ═╗");
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <tui/headless_console.h>
#include <tui/keys.h>
#include <tui/screen/display.h>
#include <tui/screen/surface.h>

namespace tui::ui::testing {

class ScriptedDisplay : public screen::Display {
  public:
    explicit ScriptedDisplay(screen::Size size = {80, 25}) : size_(size), shown_(size) {}

    // --- The script ---------------------------------------------------------
    void input(const InputEvent& event) { script_.push_back({event, std::exchange(pause_, 0)}); }
    // Space-separated key names (see keyFromName).
    void pressKeys(std::string_view names) {
        while (!names.empty()) {
            const std::size_t end = std::min(names.find(' '), names.size());
            const std::string name(names.substr(0, end));
            if (!name.empty()) {
                const std::optional<KeyCode> key = keyFromName(name);
                if (!key) throw std::invalid_argument("no key is called " + name);
                input(*key);
            }
            names.remove_prefix(std::min(end + 1, names.size()));
        }
    }
    void typeText(std::string_view text) {
        for (const char c : text)
            input(keyForCharacter(static_cast<std::uint8_t>(c)));
    }
    void click(int column, int row) { input(MouseEvent{MouseEvent::Kind::LeftClick, column, row}); }
    void rightClick(int column, int row) {
        input(MouseEvent{MouseEvent::Kind::RightClick, column, row});
    }
    // The next input comes that many milliseconds after the one before it.
    void pause(std::int64_t milliseconds) { pause_ += milliseconds; }
    // The window takes a new size: the display's size changes as the event
    // is read.
    void resizeTo(screen::Size size) { input(ResizeEvent{size.width, size.height}); }
    std::size_t inputsLeft() const { return script_.size(); }

    // Called with the number of inputs read before, as each is read; the
    // surface is the one last shown.
    void onRead(std::function<void(std::size_t)> observer) { onRead_ = std::move(observer); }

    // --- What was shown -------------------------------------------------------
    const screen::Surface& shown() const { return shown_; }
    std::optional<screen::Point> cursor() const { return cursor_; }
    std::size_t presentCount() const { return presents_; }
    // The text of columns first to last of a row (a wide character once).
    std::string rowText(int row, int first = 0, int last = -1) const {
        if (last < 0) last = shown_.size().width - 1;
        std::string text;
        for (int column = first; column <= last; ++column)
            text += shown_.at({column, row}).text();
        return text;
    }
    const screen::Cell& cell(int column, int row) const { return shown_.at({column, row}); }
    // The milliseconds of virtual time passed.
    std::int64_t elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - Clock::time_point{})
            .count();
    }
    // Every wait for input that ran out, in milliseconds.
    const std::vector<std::int64_t>& timeouts() const { return timeouts_; }

    // --- Display ----------------------------------------------------------------
    screen::Size size() const override { return size_; }
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override {
        shown_ = surface;
        cursor_ = cursor;
        ++presents_;
    }
    InputEvent nextInput() override {
        if (script_.empty()) throw ScriptExhausted();
        now_ += std::chrono::milliseconds(script_.front().after);
        return take();
    }
    // With nothing left in the script, a timed wait runs out (an untimed one
    // ends the test with ScriptExhausted).
    std::optional<InputEvent> nextInputWithin(std::chrono::milliseconds limit) override {
        if (script_.empty() || script_.front().after > limit.count()) {
            if (!script_.empty()) script_.front().after -= limit.count();
            now_ += limit;
            timeouts_.push_back(limit.count());
            return std::nullopt;
        }
        now_ += std::chrono::milliseconds(script_.front().after);
        return take();
    }
    Clock::time_point now() const override { return now_; }

  private:
    struct Scripted {
        InputEvent event;
        std::int64_t after;
    };
    InputEvent take() {
        if (onRead_) onRead_(read_);
        ++read_;
        InputEvent event = script_.front().event;
        script_.pop_front();
        if (const auto* resized = std::get_if<ResizeEvent>(&event))
            size_ = {resized->columns, resized->rows};
        return event;
    }

    screen::Size size_;
    screen::Surface shown_;
    std::optional<screen::Point> cursor_;
    std::deque<Scripted> script_;
    std::int64_t pause_ = 0;
    std::function<void(std::size_t)> onRead_;
    std::size_t read_ = 0;
    std::size_t presents_ = 0;
    Clock::time_point now_{};
    std::vector<std::int64_t> timeouts_;
};

}  // namespace tui::ui::testing
