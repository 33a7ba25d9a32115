// Input boxes: one line of text asked from the user. A framed window with a
// drop shadow, a prompt line, and two rows below it an edit field. show()
// draws it, edit() runs the modal editing loop until Enter, hide() takes it
// away. The box does not judge the text: the caller reads text(), checks it
// and may call edit() again for another try.
//
// Editing always inserts at the cursor; Backspace deletes the character left
// of it, Left and Right move it (Right also over empty cells, up to the last
// cell). The field never scrolls: a character inserted into a full field
// pushes the last one out, one typed on the last cell replaces it. A left
// click on a cell of the field moves the cursor there, as Left or Right
// pressed so many times would.
//
// The builds differ more here than anywhere else:
// - mazewalk build: the box is as wide as its prompt and always 5 interior
//   rows high, the field has as many cells as the prompt has characters, the
//   text handed over is exactly what was typed, control characters are
//   ignored, and Enter hides the cursor. Prompt and field live in fixed
//   arrays: prompts are cut to MAX_PROMPT_LENGTH characters and initial texts
//   to the field.
// - demo build: the caller may give a width and a height, which the box
//   limits to the screen; the field is two cells narrower than the interior;
//   the whole field is handed over, empty cells included; every character is
//   accepted; Enter leaves the cursor where it is; every edit starts on the
//   initial text's last character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <tui/classic/build_variant.h>
#include <tui/classic/window.h>
#include <tui/console.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

class InputBox : public Window {
  public:
#if defined(TUI_DEMO_BUILD)
    // Defaults for 255: left 0, top 0, prompt red (4) on light gray (7), fill
    // middle dot (250), shadow on, width 0, height 0, field cyan (3) on dark
    // gray (8), empty cells light shade (176); frame and shadow colours take
    // their pieces' defaults. The interior is W = width columns, or prompt + 2
    // when the prompt is longer than that, cut to the room left so that the
    // box ends by column 78, and H = max(height, 5) rows, cut so that it ends
    // by row 23. A box that would still leave the
    // screen keeps the full-screen default window. Nothing is drawn.
    InputBox(const char* prompt, const char* initialText, std::uint8_t left = DEFAULT,
             std::uint8_t top = DEFAULT, std::uint8_t foreground = DEFAULT,
             std::uint8_t background = DEFAULT, std::uint8_t fillCharacter = DEFAULT,
             std::uint8_t frameForeground = DEFAULT, std::uint8_t frameBackground = DEFAULT,
             std::uint8_t frameStyle = DEFAULT, std::uint8_t shadowFlag = DEFAULT,
             std::uint8_t shadowForeground = DEFAULT, std::uint8_t shadowBackground = DEFAULT,
             std::uint8_t width = DEFAULT, std::uint8_t height = DEFAULT,
             std::uint8_t textForeground = DEFAULT, std::uint8_t textBackground = DEFAULT,
             std::uint8_t emptyFill = DEFAULT);
#else
    // The longest prompt the box keeps; it is also the widest field.
    static constexpr int MAX_PROMPT_LENGTH = 69;

    // The box covers columns left to left + P + 3 and rows top to top + 6 for
    // a prompt of P characters; left and top are plain coordinates. Defaults
    // for 255: prompt red (4) on light gray (7), fill middle dot (250), shadow
    // on, field cyan (3) on dark gray (8), empty cells light shade (176);
    // frame and shadow colours take their pieces' defaults. Nothing is drawn.
    InputBox(const char* prompt, const char* initialText, std::uint8_t left, std::uint8_t top,
             std::uint8_t foreground = DEFAULT, std::uint8_t background = DEFAULT,
             std::uint8_t fillCharacter = DEFAULT, std::uint8_t frameForeground = DEFAULT,
             std::uint8_t frameBackground = DEFAULT, std::uint8_t frameStyle = DEFAULT,
             std::uint8_t shadowFlag = DEFAULT, std::uint8_t shadowForeground = DEFAULT,
             std::uint8_t shadowBackground = DEFAULT, std::uint8_t textForeground = DEFAULT,
             std::uint8_t textBackground = DEFAULT, std::uint8_t emptyFill = DEFAULT);
#endif
    ~InputBox();

    // Shows the window, the prompt on its second row and the field two rows
    // below. The cursor is not moved.
    void show();
    // Edits the field of a shown box until Enter, with the hardware cursor on
    // the edited cell.
    void edit();
    // Takes the box away; the screen under it is restored.
    void hide();

    // The result, zero-terminated: mazewalk build, exactly the text; demo
    // build, every cell of the field, empty cells included.
    const char* text() const {
        return text_.data();
    }
    // The number of cells of the edit field.
    int fieldCells() const;

  private:
    int startEditing();
    void finishEditing();
    void answerKey(KeyCode key, int& cursor);
    std::vector<KeyCode> keysFor(const MouseEvent& mouse, int cursor) const;
    void actOnKey(KeyCode key, int& cursor);
    void deleteBefore(int& cursor);
    void moveCursor(std::uint8_t scan, int& cursor) const;
    void insertAt(std::uint8_t character, int& cursor);
    void placeCursorOn(int cursor) const;
    void drawField() const;
    const char* promptText() const;
    std::uint8_t fieldColumn() const {
        return static_cast<std::uint8_t>(inner().left + 1);
    }
    std::uint8_t fieldRow() const {
        return static_cast<std::uint8_t>(inner().top + 3);
    }

#if defined(TUI_DEMO_BUILD)
    std::vector<char> text_;
    std::int16_t cursorStart_ = 0;
    std::uint8_t width_ = 0;
    std::uint8_t height_ = 0;
    std::string prompt_;
#else
    std::array<char, MAX_PROMPT_LENGTH + 1> text_ = {};
    std::int16_t length_ = 0;
    std::uint8_t fieldLength_ = 0;
    std::array<char, MAX_PROMPT_LENGTH + 1> prompt_ = {};
#endif
    std::uint8_t emptyFill_;
    std::uint8_t textForeground_;
    std::uint8_t textBackground_;
};

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
