// The headless backend: a console for tests. Keys come from a script, time is
// a virtual clock that records every wait and never sleeps, tones are logged,
// and the screen and cursor can be looked at whenever the program waits.
//
//   HeadlessConsole console;              // installs itself for its lifetime
//   console.pressKeys("Right Right Enter");
//   console.typeText("12");
//   console.click(6, 1);                  // a left click on column 6, row 1
//   EXPECT_THROW(runProgram(), ScriptExhausted);   // stops when keys run out
//   EXPECT_EQ(console.rowText(1, 1, 4), "Brax");
//
// It is also a display of any size for programs of the modern layer: they
// present their surface on it, which it keeps for the test to read, and a
// resize is scripted like a key.
//
//   HeadlessConsole console({120, 40});
//   console.pause(500);
//   console.resize(100, 30);              // read as a ResizeEvent; size() then 100 x 30
//   ...
//   EXPECT_EQ(console.presented().at({0, 0}).text(), "╔");
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <tui/console.h>
#include <tui/screen/display.h>
#include <tui/screen/surface.h>

namespace tui {

// Thrown by readKey and readInput when the script has nothing left, so a test
// can stop a program at any point of its run.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the input script has run out") {}
};

// One thing the program asked of the outside world, in the order it happened.
struct ConsoleEvent {
    enum class Kind { KeyRead, MouseRead, Wait, ToneOn, ToneOff, InputWait, ResizeRead, TextRead };
    Kind kind;
    // The key read, the mouse event read (mouseEventValue), the milliseconds
    // waited (in a delay, or for input that was scripted to come later), the
    // tone's frequency, 0 for ToneOff, the new size read (resizeEventValue),
    // or the bytes of the text read.
    std::uint32_t value;
    bool operator==(const ConsoleEvent&) const = default;
};

// How GoogleTest shows an event: "key read Enter (0x1C0D)", "mouse read left
// click on column 3, row 4", "wait 500 ms", "tone on 300 Hz", "tone off",
// "input wait 200 ms", "resize read to 120 x 40", "text read of 6 bytes".
void PrintTo(const ConsoleEvent& event, std::ostream* out);

// A mouse event as the value of its MouseRead event: the kind above the row
// above the column, a byte each.
constexpr std::uint32_t mouseEventValue(const MouseEvent& mouse) {
    return static_cast<std::uint32_t>(mouse.kind) << 16 |
           static_cast<std::uint32_t>(mouse.row & 0xFF) << 8 |
           static_cast<std::uint32_t>(mouse.column & 0xFF);
}

// A resize as the value of its ResizeRead event: the columns above the rows,
// 16 bits each.
constexpr std::uint32_t resizeEventValue(const ResizeEvent& resize) {
    return static_cast<std::uint32_t>(resize.columns & 0xFFFF) << 16 |
           static_cast<std::uint32_t>(resize.rows & 0xFFFF);
}

class HeadlessConsole final : public ConsoleBackend, public screen::Display {
  public:
    // A display of 80 x 25, the classic screen's size, or of any size.
    HeadlessConsole();
    explicit HeadlessConsole(screen::Size size);
    ~HeadlessConsole() override;

    // --- The script -------------------------------------------------------
    void pressKey(KeyCode key);
    // Space-separated key names (see keyFromName): "Left Left Enter Esc".
    // An unknown name throws std::invalid_argument.
    void pressKeys(std::string_view names);
    // Every character of the text as the key that types it.
    void typeText(std::string_view text);
    // UTF-8 typed as a terminal's user types it: each grapheme cluster that
    // is a character of code page 437 as its key, and each run of the others
    // as one TextInput (which classic readers never see). Invalid UTF-8 and
    // controls throw std::invalid_argument: a terminal sends neither as text.
    void typeUtf8(std::string_view utf8);
    // Mouse events on a cell (0-based): a press and release of the left or
    // the right button there, or one step of the wheel.
    void click(int column, int row);
    void rightClick(int column, int row);
    void wheelUp(int column = 0, int row = 0);
    void wheelDown(int column = 0, int row = 0);
    // The next input comes that many milliseconds of the virtual clock later
    // than the one before it: a read with a time limit shorter than that
    // returns none, and delays meanwhile bring the input nearer. Pauses add up.
    void pause(std::uint32_t milliseconds);
    // The display takes a new size: read as a ResizeEvent, after which size()
    // tells it. Columns and rows from 1 to 65535, else std::invalid_argument.
    void resize(int columns, int rows);
    // Keys, mouse events, texts and resizes alike count as one input each.
    std::size_t keysLeft() const { return script_.size(); }
    std::size_t keysRead() const { return keysRead_; }

    // Called whenever the program reads an input, before it is handed over,
    // with the number of inputs read before it; the screen is the one shown.
    void onKeyRead(std::function<void(std::size_t keysReadBefore)> observer);
    // Called for every wait, after the screen has been shown.
    void onWait(std::function<void(std::uint16_t milliseconds)> observer);
    // Called with everything a terminal would be handed each time the console
    // shows the screen: at every key read and wait, and at the end.
    void onPresent(std::function<void(const ScreenView& view)> observer);

    // --- What happened ------------------------------------------------------
    const std::vector<ConsoleEvent>& events() const { return events_; }
    std::vector<std::uint16_t> waits() const;
    // The total of every wait so far on the virtual clock, waits for input
    // included.
    std::uint64_t elapsedMs() const { return elapsedMs_; }
    bool toneSounding() const { return toneSounding_; }
    std::size_t presentCount() const { return presentCount_; }
    void clearEvents() { events_.clear(); }

    // --- The screen ---------------------------------------------------------
    static ScreenCell cell(int column, int row) { return readCell(column, row); }
    static std::uint8_t character(int column, int row) { return cellCharacter(cell(column, row)); }
    static std::uint8_t attribute(int column, int row) { return cellAttribute(cell(column, row)); }
    // The characters of columns first to last (inclusive) of a row.
    static std::string rowText(int row, int first = 0, int last = SCREEN_COLUMNS - 1);
    // The attributes of columns first to last of a row, one byte per cell.
    static std::vector<std::uint8_t> rowAttributes(int row, int first = 0,
                                                   int last = SCREEN_COLUMNS - 1);
    // The whole screen as 25 strings of 80 characters.
    static std::vector<std::string> screenText();
    static std::optional<CursorPosition> cursor() { return cursorPosition(); }

    // --- The display's screen -----------------------------------------------
    // The surface last presented on the display (a blank one of its size
    // before any), and where its cursor showed.
    const screen::Surface& presented() const { return presented_; }
    std::optional<screen::Point> presentedCursor() const { return presentedCursor_; }
    std::size_t surfacePresentCount() const { return surfacePresentCount_; }

    // --- ConsoleBackend and Display ---------------------------------------------
    // Input is one script for both: a classic program reads it through the
    // console, a modern one through the display.
    InputEvent nextInput() override;
    std::optional<InputEvent> nextInputWithin(std::chrono::milliseconds limit) override;
    // The virtual clock, started at elapsedMs() 0, for the console and the
    // display alike.
    std::chrono::steady_clock::time_point now() const override;
    void waitMs(std::uint16_t milliseconds) override;
    void toneOn(std::uint16_t frequency) override;
    void toneOff() override;
    void present(const ScreenView& view) override;

    // --- Display ----------------------------------------------------------------
    screen::Size size() const override { return size_; }
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override;

  private:
    // An input and how long after the one before it it comes.
    struct Scripted {
        InputEvent input;
        std::uint64_t comesAfterMs;
    };
    void script(const InputEvent& input);
    // Lets that much virtual time pass while waiting for input.
    void passWaitingForInput(std::uint64_t milliseconds);

    std::deque<Scripted> script_;
    std::uint64_t pendingPauseMs_ = 0;
    std::vector<ConsoleEvent> events_;
    std::function<void(std::size_t)> keyObserver_;
    std::function<void(std::uint16_t)> waitObserver_;
    std::function<void(const ScreenView&)> presentObserver_;
    std::size_t keysRead_ = 0;
    std::uint64_t elapsedMs_ = 0;
    std::size_t presentCount_ = 0;
    bool toneSounding_ = false;
    screen::Size size_;
    screen::Surface presented_;
    std::optional<screen::Point> presentedCursor_;
    std::size_t surfacePresentCount_ = 0;
    ConsoleSession session_;
};

}  // namespace tui
