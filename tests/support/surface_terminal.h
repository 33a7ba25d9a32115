// A virtual terminal of any size for the renderer's tests on surfaces. It
// interprets what the renderer sends (CUP, CHA, CUF, CUU, CUD, BS, SGR with
// the 16, 256 and 24-bit colours and the four attributes, ED, EL, ECH, REP,
// the private modes, the line-drawing set) and draws characters by widths
// of its own, which a test sets to differ from the cells' widths: how wide
// it draws emoji, CJK letters and ambiguous glyphs, whether it puts marks
// and modifiers on the character before or gives them columns of their own,
// and whether it decodes UTF-8 at all (or takes every byte as a Latin-1
// glyph, counting those from 0x80 to 0x9F as controls).
//
// Autowrap is off: a glyph at the last column leaves the cursor there.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <tui/cp437.h>
#include <tui/screen/colour.h>
#include <tui/screen/geometry.h>

namespace tui::testing {

// Bytes pass through a small state machine that lasts between calls to apply(), so a sequence or
// character split over two calls is still read whole. Text bytes end in draw(), and CSI sequences
// move the cursor, change the current style or erase cells. The grid is one vector, row after row.
// Input that is not understood does not stop the run: it is noted in errors_, which is never
// cleared, so a test can check it at the end.
class SurfaceTerminal {
  public:
    // The defaults describe a terminal that decodes UTF-8, draws emoji and CJK letters two columns
    // wide and combines marks. A test changes single fields to make the terminal disagree with the
    // widths the renderer assumes.
    struct Behaviour {
        bool decodesUtf8 = true;
        bool ambiguousWide = false;
        int emojiWidth = 2;
        int cjkWidth = 2;
        // Combining marks, joiners, variation selectors and skin tones go on
        // the character before; otherwise each takes columns of its own.
        bool combines = true;
    };

    // A wide glyph fills two cells: the first holds its text, the second has empty text and
    // continuation set. A cell's text can hold several code points, since joining characters are
    // appended to it.
    struct ModelCell {
        std::string text = " ";
        bool continuation = false;
        // Colours as the terminal holds them: palette(n) for the ANSI 16 and
        // the 256, rgb for 24-bit, the default for 39 and 49.
        screen::Style style;
        bool operator==(const ModelCell&) const = default;
    };

    // The grid starts as default cells, blanks in the default style, with the cursor at the top
    // left.
    SurfaceTerminal(screen::Size size, Behaviour behaviour)
        : size_(size),
          behaviour_(behaviour),
          cells_(static_cast<std::size_t>(size.width) * size.height) {}

    void apply(std::string_view bytes) {
        for (const char byte : bytes)
            feed(static_cast<unsigned char>(byte));
    }
    // Fills every cell with a character, as an old screen left it.
    void fill(std::string_view text) {
        // Only the cells change: cursor, current style and parser state stay as they were, so
        // output applied next meets foreign content in an otherwise unchanged terminal.
        for (ModelCell& cell : cells_)
            cell = ModelCell{std::string(text), false, {}};
    }
    // Both coordinates count from 0 and must lie inside the grid, as nothing checks them here.
    const ModelCell& cell(int column, int row) const {
        return cells_[static_cast<std::size_t>(row) * size_.width + column];
    }
    screen::Point cursor() const { return {column_, row_}; }
    const std::vector<std::string>& errors() const { return errors_; }
    int c1Controls() const { return c1Controls_; }

  private:
    enum class State { Text, Escape, Charset, Csi };

    // Takes one byte. A sequence already begun has first claim on it, so in the Csi state a digit
    // or letter is part of the sequence and is not drawn.
    void feed(unsigned char byte) {
        switch (state_) {
            case State::Escape:
                if (byte == '[') {
                    // Parameters and marker are cleared here because the previous sequence leaves
                    // its own behind when it ends.
                    state_ = State::Csi;
                    parameters_.clear();
                    marker_ = 0;
                } else if (byte == '(') {
                    state_ = State::Charset;
                } else {
                    errors_.push_back("ESC " + std::string(1, static_cast<char>(byte)));
                    state_ = State::Text;
                }
                return;
            case State::Charset:
                // ESC ( 0 turns line drawing on, and any other final byte turns it off. The choice
                // holds for later text until the next such sequence.
                lineDrawing_ = byte == '0';
                state_ = State::Text;
                return;
            case State::Csi:
                takeCsi(byte);
                return;
            case State::Text:
                break;
        }
        if (byte == 0x1b) {
            state_ = State::Escape;
        } else if (byte == '\b') {
            // Backspace moves the cursor and erases nothing. It stops at column 0 and does not go
            // up to the row above.
            column_ = std::max(column_ - 1, 0);
        } else if (byte < 0x20 || byte == 0x7F) {
            errors_.push_back("control " + std::to_string(byte));
        } else if (!behaviour_.decodesUtf8) {
            // A C1 byte is counted but draws nothing and leaves the cursor alone. The UTF-8 bytes
            // E2 94 80, read as Latin-1, thus draw one glyph for E2 and add two to the count.
            if (byte >= 0x80 && byte <= 0x9F) {
                ++c1Controls_;
                return;
            }
            draw(byte >= 0x80 ? byte : lineDrawn(byte));
        } else {
            takeUtf8(byte);
        }
    }

    char32_t lineDrawn(unsigned char byte) const {
        // Bytes below 0x5F, such as digits, spaces and capitals, stay themselves even in the
        // line-drawing set. From 0x5F up, a letter outside the table becomes U+FFFD, so an
        // unexpected one shows in the grid.
        if (!lineDrawing_ || byte < 0x5F) return byte;
        // The few the renderer's stand-ins use, as xterm draws them.
        switch (byte) {
            case 'q':
                return U'\u2500';
            case 'x':
                return U'\u2502';
            case 'l':
                return U'\u250C';
            case 'k':
                return U'\u2510';
            case 'm':
                return U'\u2514';
            case 'j':
                return U'\u2518';
            case 'a':
                return U'\u2592';
            default:
                return U'\uFFFD';
        }
    }

    // Gathers one character over several calls. pending_ is the number of continuation bytes still
    // to come, and draw() runs when it reaches 0.
    void takeUtf8(unsigned char byte) {
        if (pending_ == 0) {
            if (byte < 0x80) return draw(lineDrawn(byte));
            pending_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
            // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3
            // bytes to come. For E2 94 80, E2 leaves 0x2 with two pending, 94 makes it 0x94, and
            // 80 makes it 0x2500.
            codePoint_ = byte & (0x3F >> pending_);
            return;
        }
        codePoint_ = codePoint_ << 6 | (byte & 0x3F);
        if (--pending_ == 0) draw(codePoint_);
    }

    // Characters that attach to the one before: combining marks, the zero-width joiner, variation
    // selector 16 and the skin tones.
    static bool joins(char32_t c) {
        return (c >= 0x300 && c <= 0x36F) || c == 0x200D || c == 0xFE0F ||
               (c >= 0x1F3FB && c <= 0x1F3FF);
    }

    // The range tests come first, so emoji and CJK letters take their own settings and
    // ambiguousWide cannot alter them. Ambiguous means U+FFFD, U+00F8 or a non-ASCII CP437 glyph
    // marked so in the table, and it is two columns only with ambiguousWide set.
    int widthOf(char32_t c) const {
        if (c >= 0x1F000 && c < 0x20000) return behaviour_.emojiWidth;
        if ((c >= 0x2E80 && c < 0xA000) || (c >= 0xAC00 && c <= 0xD7A3)) return behaviour_.cjkWidth;
        const std::optional<std::uint8_t> code = cp437FromUnicode(c);
        const bool ambiguous =
            c == 0xFFFD || c == 0xF8 || (code && c >= 0x80 && cp437Glyph(*code).ambiguousWidth);
        return ambiguous && behaviour_.ambiguousWide ? 2 : 1;
    }

    // The reverse of takeUtf8(), needed because cells store text as UTF-8: U+2500 becomes E2 94
    // 80. A Latin-1 glyph is stored this way too, so 0xE2 becomes C3 A2.
    static std::string utf8(char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    ModelCell& at(int column, int row) {
        return cells_[static_cast<std::size_t>(row) * size_.width + column];
    }

    // Writing over either half of a wide glyph takes the other half with it.
    void clearWideAround(int column) {
        // A continuation here means its head is one column to the left. A continuation to the
        // right means this cell is the head. The other half becomes a default blank, without the
        // current style.
        if (at(column, row_).continuation && column > 0) at(column - 1, row_) = ModelCell{};
        if (column + 1 < size_.width && at(column + 1, row_).continuation) {
            at(column + 1, row_) = ModelCell{};
        }
    }

    void draw(char32_t c) {
        // The character after a zero-width joiner joins too, whatever it is, which keeps an emoji
        // sequence in one cell. A lastColumn_ of -1 means nothing has been drawn yet, so a leading
        // mark is drawn as a glyph. This must read afterJoiner_ before the next line replaces it.
        const bool joining = behaviour_.combines && (joins(c) || afterJoiner_) && lastColumn_ >= 0;
        afterJoiner_ = c == 0x200D;
        if (joining) {
            // Joined text goes to where the last glyph was drawn, not to the cursor, and the
            // cursor stays. lastGlyph_ is unchanged as well, so REP repeats the base character
            // without its marks.
            at(lastColumn_, lastRow_).text += utf8(c);
            return;
        }
        // A joining character that gets here is drawn on its own in one column, even a skin tone,
        // which widthOf() would count as an emoji.
        const int width = joins(c) ? 1 : widthOf(c);
        // A glyph that does not fit is reported and dropped whole. In 80 columns, a wide glyph at
        // column 79 needs 81, so the cell and the cursor stay as they were.
        if (column_ + width > size_.width) {
            errors_.push_back("glyph past the right edge");
            return;
        }
        // The old halves are cleared before the new cells are written. Done afterwards, it would
        // take the new continuation for a leftover and wipe it.
        for (int part = 0; part < width; ++part)
            clearWideAround(column_ + part);
        at(column_, row_) = ModelCell{utf8(c), false, style_};
        if (width == 2) at(column_ + 1, row_) = ModelCell{"", true, style_};
        lastColumn_ = column_;
        lastRow_ = row_;
        lastGlyph_ = c;
        column_ = std::min(column_ + width, size_.width - 1);
    }

    int parameter(std::size_t index, int fallback) const {
        // A missing parameter and a 0 both give the fallback, as counts and positions in CSI
        // sequences default to 1.
        return index < parameters_.size() && parameters_[index] > 0 ? parameters_[index] : fallback;
    }

    void takeCsi(unsigned char byte) {
        if (byte == '?' && parameters_.empty()) {
            marker_ = '?';
            return;
        }
        if (byte >= '0' && byte <= '9') {
            // The first digit opens a parameter and later ones extend it. A semicolon opens the
            // next and stands for an empty one before it, so ";5H" gives 0 and 5, which is row 0,
            // column 4.
            if (parameters_.empty()) parameters_.push_back(0);
            parameters_.back() = parameters_.back() * 10 + (byte - '0');
            return;
        }
        if (byte == ';') {
            if (parameters_.empty()) parameters_.push_back(0);
            parameters_.push_back(0);
            return;
        }
        // Any other byte ends the sequence. The state goes back to Text first, so the early return
        // for private modes cannot leave the parser inside the sequence.
        state_ = State::Text;
        if (marker_ == '?') return;  // private modes change nothing drawn
        switch (byte) {
            case 'H':
                // Positions are sent counting from 1 and kept counting from 0. Clamping keeps the
                // cursor inside the grid, which at() and draw() rely on.
                row_ = std::clamp(parameter(0, 1) - 1, 0, size_.height - 1);
                column_ = std::clamp(parameter(1, 1) - 1, 0, size_.width - 1);
                break;
            case 'G':
                column_ = std::clamp(parameter(0, 1) - 1, 0, size_.width - 1);
                break;
            case 'C':
                column_ = std::min(column_ + parameter(0, 1), size_.width - 1);
                break;
            case 'A':
                row_ = std::max(row_ - parameter(0, 1), 0);
                break;
            case 'B':
                row_ = std::min(row_ + parameter(0, 1), size_.height - 1);
                break;
            case 'm':
                takeSgr();
                break;
            case 'J':
                std::fill(cells_.begin(), cells_.end(), ModelCell{" ", false, style_});
                break;
            case 'K':
                erase(column_, size_.width - column_);
                break;
            case 'X':
                erase(column_, parameter(0, 1));
                break;
            case 'b':
                // Repeats go through draw(), so they take the current style and the glyph's width
                // and move the cursor as typed text would.
                for (int count = parameter(0, 1); count > 0; --count)
                    draw(lastGlyph_);
                break;
            default:
                errors_.push_back("CSI " + std::string(1, static_cast<char>(byte)));
        }
    }

    void erase(int from, int count) {
        // Stops at the right edge however large the count, and leaves the cursor where it is.
        // Erased cells keep the current background but drop foreground and attributes. A wide
        // glyph cut by either end of the range loses its other half too.
        for (int column = from; column < std::min(from + count, size_.width); ++column) {
            clearWideAround(column);
            at(column, row_) = ModelCell{" ", false, screen::Style{{}, style_.background}};
        }
    }

    void takeSgr() {
        using screen::Attributes;
        using screen::Colour;
        // SGR without parameters means reset, the same as 0.
        if (parameters_.empty()) parameters_.push_back(0);
        for (std::size_t at = 0; at < parameters_.size(); ++at) {
            const int p = parameters_[at];
            // Changes one attribute bit and leaves the others, so 22 ends bold but keeps an
            // underline.
            const auto set = [&](Attributes attribute, bool on) {
                const unsigned bits = static_cast<unsigned>(style_.attributes);
                const unsigned bit = static_cast<unsigned>(attribute);
                style_.attributes = static_cast<Attributes>(on ? bits | bit : bits & ~bit);
            };
            if (p == 0)
                style_ = {};
            else if (p == 1)
                set(Attributes::Bold, true);
            else if (p == 3)
                set(Attributes::Italic, true);
            else if (p == 4)
                set(Attributes::Underline, true);
            else if (p == 7)
                set(Attributes::Reverse, true);
            else if (p == 22)
                set(Attributes::Bold, false);
            else if (p == 23)
                set(Attributes::Italic, false);
            else if (p == 24)
                set(Attributes::Underline, false);
            else if (p == 27)
                set(Attributes::Reverse, false);
            else if (p >= 30 && p <= 37)
                style_.foreground = Colour::palette(static_cast<std::uint8_t>(p - 30));
            else if (p >= 90 && p <= 97)
                style_.foreground = Colour::palette(static_cast<std::uint8_t>(p - 82));
            else if (p >= 40 && p <= 47)
                style_.background = Colour::palette(static_cast<std::uint8_t>(p - 40));
            else if (p >= 100 && p <= 107)
                style_.background = Colour::palette(static_cast<std::uint8_t>(p - 92));
            else if (p == 39)
                style_.foreground = {};
            else if (p == 49)
                style_.background = {};
            else if ((p == 38 || p == 48) && at + 1 < parameters_.size()) {
                // Extended colours use up their arguments, and the index skips them so they are
                // not read as codes. In 1;38;2;255;0;0;4 the jump goes from index 1 to 5, and the
                // loop then reads 4 as underline.
                Colour& colour = p == 38 ? style_.foreground : style_.background;
                if (parameters_[at + 1] == 5 && at + 2 < parameters_.size()) {
                    colour = Colour::palette(static_cast<std::uint8_t>(parameters_[at + 2]));
                    at += 2;
                } else if (parameters_[at + 1] == 2 && at + 4 < parameters_.size()) {
                    colour = Colour::rgb(static_cast<std::uint8_t>(parameters_[at + 2]),
                                         static_cast<std::uint8_t>(parameters_[at + 3]),
                                         static_cast<std::uint8_t>(parameters_[at + 4]));
                    at += 4;
                }
            } else {
                errors_.push_back("SGR " + std::to_string(p));
            }
        }
    }

    screen::Size size_;
    Behaviour behaviour_;
    std::vector<ModelCell> cells_;
    State state_ = State::Text;
    std::vector<int> parameters_;
    char marker_ = 0;
    bool lineDrawing_ = false;
    int pending_ = 0;
    char32_t codePoint_ = 0;
    int column_ = 0;
    int row_ = 0;
    // Where the last glyph was drawn, for characters that join it; -1 until there is one.
    int lastColumn_ = -1;
    int lastRow_ = 0;
    char32_t lastGlyph_ = U' ';
    bool afterJoiner_ = false;
    screen::Style style_;
    std::vector<std::string> errors_;
    int c1Controls_ = 0;
};

}  // namespace tui::testing
