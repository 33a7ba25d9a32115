// A Display for tests of the modern layer: any size, input from a script on
// a virtual clock that never sleeps, and the last screen presented kept to
// look at.
//
//   ScriptedDisplay display({60, 20});
//   display.pressKeys("F10 Right Enter");
//   display.pause(1500);              // the next input comes 1.5 s later
//   display.resize({100, 30});        // a resize among the input
//   EXPECT_EQ(display.rowText(0).substr(0, 6), " File ");
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <tui/headless_console.h>
#include <tui/keys.h>
#include <tui/screen/display.h>
#include <tui/screen/surface.h>

namespace tui::testing {

class ScriptedDisplay final : public screen::Display {
  public:
    // Virtual time past the last scripted input after which a wait throws
    // ScriptExhausted, so that a loop that never ends fails its test instead.
    static constexpr std::chrono::hours HORIZON{24};

    explicit ScriptedDisplay(screen::Size size = {80, 25}) : size_(size), shown_(size) {}

    // --- The script -----------------------------------------------------------
    void press(KeyCode key) { script(key); }
    void pressKeys(std::string_view names) {
        while (!names.empty()) {
            const std::size_t space = names.find(' ');
            const std::string_view name = names.substr(0, space);
            if (!name.empty()) {
                const std::optional<KeyCode> key = keyFromName(name);
                if (!key) throw std::invalid_argument("no key is named " + std::string(name));
                press(*key);
            }
            names = space == std::string_view::npos ? std::string_view{} : names.substr(space + 1);
        }
    }
    void typeText(std::string_view text) {
        for (const char c : text)
            press(keyForCharacter(static_cast<std::uint8_t>(c)));
    }
    void click(int column, int row) {
        script(MouseEvent{MouseEvent::Kind::LeftClick, column, row});
    }
    void rightClick(int column, int row) {
        script(MouseEvent{MouseEvent::Kind::RightClick, column, row});
    }
    void wheelUp(int column, int row) {
        script(MouseEvent{MouseEvent::Kind::WheelUp, column, row});
    }
    void wheelDown(int column, int row) {
        script(MouseEvent{MouseEvent::Kind::WheelDown, column, row});
    }
    // The screen takes that size when the program reads the event.
    void resize(screen::Size size) { script(ResizeEvent{size.width, size.height}); }
    // The next input comes that much later than the one before it.
    void pause(std::uint32_t milliseconds) {
        pendingPause_ += std::chrono::milliseconds(milliseconds);
    }
    std::size_t inputsLeft() const { return script_.size(); }

    // --- What the program showed ------------------------------------------------
    const screen::Surface& shown() const { return shown_; }
    const std::optional<screen::Point>& cursor() const { return cursor_; }
    std::size_t presentCount() const { return presents_; }
    // The milliseconds of virtual time since the display was made.
    std::int64_t elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_).count();
    }
    // A row of the screen shown, its clusters one after the other (a wide
    // character once).
    std::string rowText(int row) const {
        std::string text;
        for (const screen::Cell& cell : shown_.row(row))
            text += cell.text();
        return text;
    }
    const screen::Cell& cell(int column, int row) const { return shown_.at({column, row}); }

    // --- Display ------------------------------------------------------------------
    screen::Size size() const override { return size_; }
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override {
        shown_ = surface;
        cursor_ = cursor;
        ++presents_;
    }
    InputEvent nextInput() override {
        if (script_.empty()) throw ScriptExhausted();
        return take();
    }
    std::optional<InputEvent> nextInputWithin(std::chrono::milliseconds limit) override {
        if (!script_.empty() && script_.front().at <= elapsed_ + limit) return take();
        elapsed_ += limit;
        if (script_.empty() && elapsed_ > lastInput_ + HORIZON) throw ScriptExhausted();
        return std::nullopt;
    }
    Clock::time_point now() const override { return start_ + elapsed_; }

  private:
    struct Scripted {
        InputEvent input;
        Clock::duration at;  // from the start
    };

    void script(const InputEvent& input) {
        lastScripted_ = std::max(lastScripted_, elapsed_) + pendingPause_;
        script_.push_back({input, lastScripted_});
        pendingPause_ = {};
    }
    InputEvent take() {
        const Scripted next = script_.front();
        script_.pop_front();
        elapsed_ = std::max(elapsed_, next.at);
        lastInput_ = elapsed_;
        if (const ResizeEvent* resize = std::get_if<ResizeEvent>(&next.input))
            size_ = {resize->columns, resize->rows};
        return next.input;
    }

    screen::Size size_;
    screen::Surface shown_;
    std::optional<screen::Point> cursor_;
    std::size_t presents_ = 0;
    std::deque<Scripted> script_;
    Clock::duration pendingPause_{};
    Clock::duration lastScripted_{};
    Clock::duration elapsed_{};
    Clock::duration lastInput_{};
    Clock::time_point start_{};
};

}  // namespace tui::testing
