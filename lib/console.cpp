#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <tui/console.h>

namespace tui {

namespace {

constexpr std::uint8_t START_ATTRIBUTE = makeAttribute(colour::LightGray, colour::Black);
constexpr ScreenCell BLANK_CELL = makeCell(' ', START_ATTRIBUTE);

// Every key presses; of the mouse, a left or right click does, the wheel not.
bool isPress(const InputEvent& input) {
    const MouseEvent* mouse = mouseEventOf(input);
    return mouse == nullptr || mouse->kind == MouseEvent::Kind::LeftClick ||
           mouse->kind == MouseEvent::Kind::RightClick;
}

// The test of the innermost TypedCharacterFilter; none while there is none.
TypedCharacterFilter::Test typedCharacterTest = nullptr;

bool refused(const InputEvent& input) {
    const KeyCode* key = std::get_if<KeyCode>(&input);
    return key != nullptr && keyCharacter(*key) >= 32 && typedCharacterTest != nullptr &&
           !typedCharacterTest(keyCharacter(*key));
}

// What no reader is handed: a key code of 0, a typed character the
// innermost filter refuses, a resize (the classic screen is 80 x 25 whatever
// the window) and text beyond code page 437: its readers know only keys and
// the mouse.
bool readPast(const InputEvent& input) {
    return input == InputEvent(KeyCode{0}) || refused(input) ||
           std::holds_alternative<ResizeEvent>(input) || std::holds_alternative<TextInput>(input);
}

bool onScreen(int column, int row) {
    return column >= 0 && column < SCREEN_COLUMNS && row >= 0 && row < SCREEN_ROWS;
}

}  // namespace

std::optional<InputEvent> ConsoleBackend::nextInputWithin(std::chrono::milliseconds) {
    throw std::logic_error("this console backend cannot wait for input with a time limit");
}

std::chrono::steady_clock::time_point ConsoleBackend::now() const {
    return std::chrono::steady_clock::now();
}

struct detail::ConsoleState {
    ConsoleBackend* backend = nullptr;
    ScreenArray cells{};
    std::uint8_t textAttribute = START_ATTRIBUTE;
    std::optional<CursorPosition> cursor;
    bool wholeScreenDefined = false;
};

namespace {

// The one console of the process. A session swaps its content in and out.
detail::ConsoleState& active() {
    static detail::ConsoleState state;
    return state;
}

// The backend of the installed session; an operation that must reach the
// outside world has nowhere to go without one.
ConsoleBackend& backend() {
    ConsoleBackend* installed = active().backend;
    if (installed == nullptr) throw std::logic_error("no console session is installed");
    return *installed;
}

ScreenView currentView() {
    const auto& state = active();
    return ScreenView{state.cells, state.cursor, state.wholeScreenDefined, START_ATTRIBUTE};
}

}  // namespace

ConsoleSession::ConsoleSession(ConsoleBackend& newBackend)
    : previous_(std::make_unique<detail::ConsoleState>(active())) {
    auto& state = active();
    state.backend = &newBackend;
    state.cells.fill(BLANK_CELL);
    state.textAttribute = START_ATTRIBUTE;
    state.cursor.reset();
    state.wholeScreenDefined = false;
}

ConsoleSession::~ConsoleSession() {
    presentScreen();
    active() = *previous_;
}

ScreenArray& screenCells() {
    return active().cells;
}

ScreenCell readCell(int column, int row) {
    return onScreen(column, row) ? active().cells[row * SCREEN_COLUMNS + column] : 0;
}

void writeCell(int column, int row, ScreenCell cell) {
    if (onScreen(column, row)) active().cells[row * SCREEN_COLUMNS + column] = cell;
}

void writeAttribute(int column, int row, std::uint8_t attribute) {
    if (!onScreen(column, row)) return;
    ScreenCell& cell = active().cells[row * SCREEN_COLUMNS + column];
    cell = makeCell(cellCharacter(cell), attribute);
}

InputEvent readInput() {
    backend().present(currentView());
    for (;;) {
        const InputEvent input = backend().nextInput();
        if (!readPast(input)) return input;
    }
}

// The deadline is set once: what is read past spends the time it took.
std::optional<InputEvent> readInput(std::chrono::milliseconds limit) {
    ConsoleBackend& source = backend();
    source.present(currentView());
    const std::chrono::steady_clock::time_point deadline = source.now() + limit;
    for (std::chrono::milliseconds left = limit;;) {
        const std::optional<InputEvent> input = source.nextInputWithin(left);
        if (!input || !readPast(*input)) return input;
        left = std::max(std::chrono::milliseconds::zero(),
                        std::chrono::ceil<std::chrono::milliseconds>(deadline - source.now()));
    }
}

KeyCode readKey() {
    for (;;) {
        const InputEvent input = readInput();
        if (const KeyCode* key = std::get_if<KeyCode>(&input)) return *key;
    }
}

void waitForPress() {
    while (!isPress(readInput())) {
    }
}

void delayMs(std::uint16_t milliseconds) {
    backend().present(currentView());
    backend().waitMs(milliseconds);
}

void speakerOn(std::uint16_t frequency) {
    ConsoleBackend& speaker = backend();
    if (frequency >= 19) speaker.toneOn(frequency);
}

void speakerOff() {
    backend().toneOff();
}

void clearScreen() {
    auto& state = active();
    state.cells.fill(makeCell(' ', state.textAttribute));
    state.cursor = CursorPosition{0, 0};
    state.wholeScreenDefined = true;
}

void setTextBackground(std::uint8_t colour) {
    auto& state = active();
    state.textAttribute = makeAttribute(state.textAttribute & 0x0F, colour);
}

void gotoXY(int column, int row) {
    if (onScreen(column - 1, row - 1)) active().cursor = CursorPosition{column - 1, row - 1};
}

void placeCursor(std::uint8_t column, std::uint8_t row) {
    active().cursor = CursorPosition{column, row};
}

std::uint8_t textAttribute() {
    return active().textAttribute;
}

std::optional<CursorPosition> cursorPosition() {
    return active().cursor;
}

void presentScreen() {
    backend().present(currentView());
}

TypedCharacterFilter::TypedCharacterFilter(Test accepts) : previous_(typedCharacterTest) {
    typedCharacterTest = accepts;
}

TypedCharacterFilter::~TypedCharacterFilter() {
    typedCharacterTest = previous_;
}

}  // namespace tui
