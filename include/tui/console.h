// The console layer: the 80 x 25 cell array that every interface object draws
// into, and the handful of operations that wait, sound or show.
//
// The interface objects never talk to a terminal. They write ScreenCells into
// the array and read them back; the operations that must reach the outside
// world (a key, a pause, a tone, showing the array) are forwarded to the
// active ConsoleBackend. A ConsoleSession installs a backend and gives the
// program a fresh console; the headless backend (headless_console.h) serves
// the tests, the terminal backend (terminal/) serves the real programs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <tui/input_event.h>
#include <tui/keys.h>

namespace tui {

// One character cell: code page 437 character in the low byte, attribute in the
// high byte. Attribute = background x 16 + foreground.
using ScreenCell = std::uint16_t;

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_CELLS = SCREEN_COLUMNS * SCREEN_ROWS;

// Every byte parameter of the library takes this value to select its default.
inline constexpr std::uint8_t DEFAULT = 255;

// The sixteen text colours by name, in the PC's order, for every byte colour
// parameter. Backgrounds 8 to 15 are the bright ones a terminal shows where a
// PC in its default mode would blink.
namespace colour {
inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t Blue = 1;
inline constexpr std::uint8_t Green = 2;
inline constexpr std::uint8_t Cyan = 3;
inline constexpr std::uint8_t Red = 4;
inline constexpr std::uint8_t Magenta = 5;
inline constexpr std::uint8_t Brown = 6;
inline constexpr std::uint8_t LightGray = 7;
inline constexpr std::uint8_t DarkGray = 8;
inline constexpr std::uint8_t LightBlue = 9;
inline constexpr std::uint8_t LightGreen = 10;
inline constexpr std::uint8_t LightCyan = 11;
inline constexpr std::uint8_t LightRed = 12;
inline constexpr std::uint8_t LightMagenta = 13;
inline constexpr std::uint8_t Yellow = 14;
inline constexpr std::uint8_t White = 15;
}  // namespace colour

// A byte parameter with DEFAULT replaced by the parameter's own default.
constexpr std::uint8_t defaulted(std::uint8_t value, std::uint8_t fallback) {
    return value == DEFAULT ? fallback : value;
}

// The attribute of a colour pair, computed exactly as background x 16 +
// foreground without masking either to four bits (the byte keeps the low 8 bits).
constexpr std::uint8_t makeAttribute(unsigned foreground, unsigned background) {
    return static_cast<std::uint8_t>(background * 16 + foreground);
}
// The 8-bit sum in which the library computes its geometry: coordinates wrap
// modulo 256, as the byte parameters do.
constexpr std::uint8_t byteSum(int a, int b) {
    return static_cast<std::uint8_t>(a + b);
}

constexpr ScreenCell makeCell(std::uint8_t character, std::uint8_t attribute) {
    return static_cast<ScreenCell>(attribute << 8 | character);
}
constexpr std::uint8_t cellCharacter(ScreenCell cell) {
    return static_cast<std::uint8_t>(cell & 0xFF);
}
constexpr std::uint8_t cellAttribute(ScreenCell cell) {
    return static_cast<std::uint8_t>(cell >> 8);
}

using ScreenArray = std::array<ScreenCell, SCREEN_CELLS>;

// The hardware cursor, 0-based. A row of 25 or more puts it below the screen,
// where it is not seen.
struct CursorPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CursorPosition&) const = default;
    bool onScreen() const {
        return column >= 0 && column < SCREEN_COLUMNS && row >= 0 && row < SCREEN_ROWS;
    }
};

// What a backend is given to show: the cells, the cursor (none while the
// program has never placed it) and whether the program has defined every cell
// (after clearScreen) rather than only those it wrote.
struct ScreenView {
    const ScreenArray& cells;
    std::optional<CursorPosition> cursor;
    bool wholeScreenDefined;
    std::uint8_t startAttribute;
};

// The platform side of the console. Implementations decide how a key is
// obtained, how time passes, how a tone sounds and how the array is shown.
class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;
    // Blocks until a key or a mouse event is available and returns it. A key
    // code of 0 stands for no key and is read past by the console.
    virtual InputEvent nextInput() = 0;
    // Waits at most that long for a key or a mouse event and returns it, or
    // none once the time has run out; a limit of 0 only looks. A backend
    // without a clock of its own throws std::logic_error.
    virtual std::optional<InputEvent> nextInputWithin(std::chrono::milliseconds limit);
    // The time on the clock those limits and waitMs count on, for a wait that
    // spans several calls: the steady clock unless the backend keeps time of
    // its own.
    virtual std::chrono::steady_clock::time_point now() const;
    virtual void waitMs(std::uint16_t milliseconds) = 0;
    virtual void toneOn(std::uint16_t frequency) = 0;
    virtual void toneOff() = 0;
    // Makes the outside world show the array; called before every wait.
    virtual void present(const ScreenView& view) = 0;
};

namespace detail {
struct ConsoleState;
}

// Installs a backend for its lifetime and starts a fresh console: every cell a
// light gray blank on black, text colours light gray on black, the cursor
// where the terminal had it. Ending the session shows the array one last time.
// Sessions nest: the previous one is active again when this one ends.
class ConsoleSession {
  public:
    explicit ConsoleSession(ConsoleBackend& backend);
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

  private:
    std::unique_ptr<detail::ConsoleState> previous_;
};

// --- Direct access to the cells -------------------------------------------
//
// The cells, the cursor and the text colours are plain state of the process:
// they can be read and written with no session installed, on a console that
// no backend shows (a session keeps them aside and gives them back when it
// ends).

// The whole array, row after row: cell (column, row) is element row x 80 + column.
ScreenArray& screenCells();

// Reads a cell; positions off the screen read as 0.
ScreenCell readCell(int column, int row);
// Writes a cell; positions off the screen are ignored, so nothing outside the
// 2,000 cells is ever touched.
void writeCell(int column, int row, ScreenCell cell);
// Changes only the attribute byte of a cell; off-screen positions are ignored.
void writeAttribute(int column, int row, std::uint8_t attribute);

// --- Console operations ----------------------------------------------------
//
// Both readInputs, readKey, waitForPress, delayMs, speakerOn, speakerOff and
// presentScreen reach the outside world through the installed session's
// backend; with no session installed they throw
// std::logic_error("no console session is installed"). The others only change
// the console's state and work at any time.

// Shows the array, then waits for a key or a mouse event and returns it; a
// resize a backend reports is read past. A key
// code of 0 means that no key was read: it is decided here, once, that such a
// code is read past, so no reader is ever handed one.
InputEvent readInput();
// Shows the array, then waits at most that long for a key or a mouse event:
// none when the time runs out first. For clocks and animations that must go
// on while nobody types; keys never get lost, they wait for the next read.
std::optional<InputEvent> readInput(std::chrono::milliseconds limit);
// Shows the array, then waits for a key and returns it, never 0; mouse events
// that come meanwhile are dropped. For the readers that answer keys only.
KeyCode readKey();
// Waits for any key, or a left or right click anywhere (the wheel presses
// nothing): how a button, a message box or an "any key" wait is answered.
void waitForPress();
// Shows the array, then waits that many milliseconds; 0 only shows.
void delayMs(std::uint16_t milliseconds);
// Starts a tone; frequencies below 19 Hz are ignored.
void speakerOn(std::uint16_t frequency);
// Stops the tone; safe when none sounds.
void speakerOff();
// Fills every cell with a space in the current text colours and places the
// cursor at column 1, row 1 (the top left cell).
void clearScreen();
// Replaces the background part of the current text colours.
void setTextBackground(std::uint8_t colour);
// Places the cursor, 1-based; a position outside the screen is ignored.
void gotoXY(int column, int row);
// Places the cursor, 0-based, without any range check; row 25 hides it.
void placeCursor(std::uint8_t column, std::uint8_t row);

// --- Typed characters a program will not take --------------------------------
//
// While a TypedCharacterFilter lives, readInput reads past every typed
// character (a key whose character byte is 32 or more) that its test refuses,
// as past a key code of 0: no reader is handed it. Keys without such a
// character (Enter, Backspace, Esc, the arrows) and the mouse always pass. Of
// nested filters the innermost decides.
class TypedCharacterFilter {
  public:
    using Test = bool (*)(std::uint8_t character);
    explicit TypedCharacterFilter(Test accepts);
    ~TypedCharacterFilter();
    TypedCharacterFilter(const TypedCharacterFilter&) = delete;
    TypedCharacterFilter& operator=(const TypedCharacterFilter&) = delete;

  private:
    Test previous_;
};

// The current text colours used by clearScreen.
std::uint8_t textAttribute();
// The cursor as last placed, or none while the program has not placed it.
std::optional<CursorPosition> cursorPosition();
// Shows the array now, outside any wait (the end of a program).
void presentScreen();

}  // namespace tui
