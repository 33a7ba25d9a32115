#include <algorithm>
#include <cstring>

#include <tui/classic/input_box.h>
#include <tui/painting.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

using keys::BACKSPACE_CHARACTER;
using keys::ENTER_CHARACTER;
using keys::LEFT_SCAN;
using keys::RIGHT_SCAN;
// The character byte of an extended key, which is read by its scan code.
constexpr std::uint8_t EXTENDED = 0;

// Puts up to `cells` characters of the text into the field, empty cells
// after them and the terminating zero after the last cell; returns how many
// characters went in.
int fillField(char* field, int cells, const char* text, std::uint8_t emptyFill) {
    const int length = static_cast<int>(strnlen(text, static_cast<std::size_t>(cells)));
    std::memcpy(field, text, static_cast<std::size_t>(length));
    std::memset(field + length, emptyFill, static_cast<std::size_t>(cells - length));
    field[cells] = '\0';
    return length;
}

}  // namespace

#if defined(TUI_DEMO_BUILD)

namespace {

// The smallest interior asked for that still gives the field one cell: an
// empty prompt without a width gets it.
constexpr int MIN_WIDTH = 3;
// The smallest interior at all: a field of no cells, where the room left at
// the right edge allows no more.
constexpr int MIN_ROOM = 2;

// The interior width: wide enough for the prompt, cut so that the box's right
// edge stays by column 78. The comparison with the room left is signed, as a
// box placed past column 77 has none. Where the room left is less than a
// field of no cells needs, the box gets that narrowest interior anyway: at
// column 76 it reaches column 79, and further right the window refuses it.
std::uint8_t interiorWidth(std::uint8_t requested, std::size_t promptLength, std::uint8_t left) {
    std::uint8_t width = defaulted(requested, 0);
    if (promptLength > width) width = static_cast<std::uint8_t>(promptLength + 2);
    width = std::max<std::uint8_t>(width, MIN_WIDTH);
    if (width >= 77 - left) width = static_cast<std::uint8_t>(std::max(77 - left, MIN_ROOM));
    return width;
}

// The interior height: at least five rows, cut so that the bottom edge stays
// by row 23.
std::uint8_t interiorHeight(std::uint8_t requested, std::uint8_t top) {
    std::uint8_t height = std::max<std::uint8_t>(defaulted(requested, 0), 5);
    if (height >= 22 - top) height = static_cast<std::uint8_t>(22 - top);
    return height;
}

}  // namespace

InputBox::InputBox(const char* prompt, const char* initialText, std::uint8_t left, std::uint8_t top,
                   std::uint8_t foreground, std::uint8_t background, std::uint8_t fillCharacter,
                   std::uint8_t frameForeground, std::uint8_t frameBackground,
                   std::uint8_t frameStyle, std::uint8_t shadowFlag, std::uint8_t shadowForeground,
                   std::uint8_t shadowBackground, std::uint8_t width, std::uint8_t height,
                   std::uint8_t textForeground, std::uint8_t textBackground, std::uint8_t emptyFill)
    : prompt_(prompt),
      emptyFill_(defaulted(emptyFill, 176)),
      textForeground_(defaulted(textForeground, colour::Cyan)),
      textBackground_(defaulted(textBackground, colour::DarkGray)) {
    const std::uint8_t x = defaulted(left, 0);
    const std::uint8_t y = defaulted(top, 0);
    width_ = interiorWidth(width, prompt_.size(), x);
    height_ = interiorHeight(height, y);

    // One byte more than the field and its terminating zero, never used.
    text_.assign(width_, '\0');
    const int initialLength = fillField(text_.data(), fieldCells(), initialText, emptyFill_);
    cursorStart_ = static_cast<std::int16_t>(std::max(initialLength - 1, 0));

    init(x, y, byteSum(x, width_ + 1), byteSum(y, height_ + 1), defaulted(foreground, colour::Red),
         defaulted(background, colour::LightGray), defaulted(fillCharacter, 250), frameForeground,
         frameBackground, frameStyle, defaulted(shadowFlag, 1), shadowForeground, shadowBackground);
}

int InputBox::fieldCells() const {
    return width_ - 2;
}

const char* InputBox::promptText() const {
    return prompt_.c_str();
}

int InputBox::startEditing() {
    return cursorStart_;
}

void InputBox::finishEditing() {}

#else

namespace {

int keptPromptLength(const char* prompt) {
    return static_cast<int>(strnlen(prompt, InputBox::MAX_PROMPT_LENGTH));
}

}  // namespace

InputBox::InputBox(const char* prompt, const char* initialText, std::uint8_t left, std::uint8_t top,
                   std::uint8_t foreground, std::uint8_t background, std::uint8_t fillCharacter,
                   std::uint8_t frameForeground, std::uint8_t frameBackground,
                   std::uint8_t frameStyle, std::uint8_t shadowFlag, std::uint8_t shadowForeground,
                   std::uint8_t shadowBackground, std::uint8_t textForeground,
                   std::uint8_t textBackground, std::uint8_t emptyFill)
    : Window(left, top, byteSum(left, keptPromptLength(prompt) + 3), byteSum(top, 6),
             defaulted(foreground, colour::Red), defaulted(background, colour::LightGray),
             defaulted(fillCharacter, 250), frameForeground, frameBackground, frameStyle,
             defaulted(shadowFlag, 1), shadowForeground, shadowBackground),
      fieldLength_(static_cast<std::uint8_t>(keptPromptLength(prompt))),
      emptyFill_(defaulted(emptyFill, 176)),
      textForeground_(defaulted(textForeground, colour::Cyan)),
      textBackground_(defaulted(textBackground, colour::DarkGray)) {
    std::memcpy(prompt_.data(), prompt, fieldLength_);
    length_ =
        static_cast<std::int16_t>(fillField(text_.data(), fieldLength_, initialText, emptyFill_));
}

int InputBox::fieldCells() const {
    return fieldLength_;
}

const char* InputBox::promptText() const {
    return prompt_.data();
}

// The previous Enter cut the string after the text; the cells after it
// become empty field cells again.
int InputBox::startEditing() {
    fillField(text_.data() + length_, fieldLength_ - length_, "", emptyFill_);
    return length_;
}

void InputBox::finishEditing() {
    hideCursor();
    text_[static_cast<std::size_t>(length_)] = '\0';
}

#endif

InputBox::~InputBox() = default;

void InputBox::show() {
    Window::show();
    writeAt(promptText(), byteSum(inner().left, 1), byteSum(inner().top, 1), foreground(),
            background());
    drawField();
}

void InputBox::hide() {
    Window::hide();
}

void InputBox::edit() {
    int cursor = startEditing();
    placeCursorOn(cursor);
    for (;;) {
        const InputEvent input = readInput();
        if (const MouseEvent* mouse = mouseEventOf(input)) {
            for (const KeyCode key : keysFor(*mouse, cursor))
                answerKey(key, cursor);
            continue;
        }
        const KeyCode key = std::get<KeyCode>(input);
        if (keyCharacter(key) == ENTER_CHARACTER) break;
        answerKey(key, cursor);
    }
    finishEditing();
}

void InputBox::answerKey(KeyCode key, int& cursor) {
    actOnKey(key, cursor);
    placeCursorOn(cursor);
    drawField();
}

// A left click on a cell of the field walks the cursor there with Left or
// Right; every cell can be reached so. Nothing else of the mouse edits.
std::vector<KeyCode> InputBox::keysFor(const MouseEvent& mouse, int cursor) const {
    const int cell = mouse.column - fieldColumn();
    const bool onField = mouse.row == fieldRow() && cell >= 0 && cell < fieldCells();
    if (mouse.kind != MouseEvent::Kind::LeftClick || !onField) return {};
    return cell < cursor ? std::vector<KeyCode>(cursor - cell, keys::LEFT)
                         : std::vector<KeyCode>(cell - cursor, keys::RIGHT);
}

void InputBox::actOnKey(KeyCode key, int& cursor) {
    const std::uint8_t character = keyCharacter(key);
    if (character == BACKSPACE_CHARACTER) {
        deleteBefore(cursor);
    } else if (character == EXTENDED) {
        moveCursor(keyScan(key), cursor);
    } else if (DEMO_BUILD || (character >= 32 && character != 255)) {
        insertAt(character, cursor);
    }
}

void InputBox::deleteBefore(int& cursor) {
    if (cursor == 0) return;
    const int cells = fieldCells();
    char* field = text_.data();
    std::memmove(field + cursor - 1, field + cursor, static_cast<std::size_t>(cells - cursor));
    field[cells - 1] = static_cast<char>(emptyFill_);
#if !defined(TUI_DEMO_BUILD)
    if (cursor <= length_) --length_;
#endif
    --cursor;
}

void InputBox::moveCursor(std::uint8_t scan, int& cursor) const {
    if (scan == LEFT_SCAN && cursor > 0) --cursor;
    if (scan == RIGHT_SCAN && cursor < fieldCells() - 1) ++cursor;
}

// Inserts, never overwrites; only on the last cell does the character
// replace what is there. The cursor stands past the last cell only when a
// full initial text put it there, and then nothing goes in.
void InputBox::insertAt(std::uint8_t character, int& cursor) {
    const int cells = fieldCells();
    if (cursor >= cells) return;
    char* field = text_.data();
#if !defined(TUI_DEMO_BUILD)
    // Empty cells the cursor was moved over become part of the text.
    length_ =
        static_cast<std::int16_t>(cursor < length_ ? std::min(length_ + 1, cells) : cursor + 1);
#endif
    if (cursor < cells - 1) {
        std::memmove(field + cursor + 1, field + cursor,
                     static_cast<std::size_t>(cells - 1 - cursor));
        field[cursor++] = static_cast<char>(character);
    } else {
        field[cursor] = static_cast<char>(character);
    }
}

void InputBox::placeCursorOn(int cursor) const {
    gotoXY(fieldColumn() + cursor + 1, fieldRow() + 1);
}

void InputBox::drawField() const {
    writeAt(text(), fieldColumn(), fieldRow(), textForeground_, textBackground_);
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
