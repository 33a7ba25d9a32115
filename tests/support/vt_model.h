// A small virtual terminal for the renderer tests: it interprets the escape
// subset the screen renderer sends (CUP, CHA, CUF, CUU, CUD, BS, SGR, ED,
// EL, ECH, REP,
// DECTCEM, synchronized output, the line-drawing set, UTF-8 text) into an 80 x 25
// grid and a cursor, and notes everything it does not understand as an
// error.
//
// Autowrap is off, as the programs run: writing the last column leaves the
// cursor there. A terminal that draws East Asian ambiguous-width glyphs two
// columns wide can be modelled too.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tui/console.h>
#include <tui/cp437.h>

namespace tui::testing {

// A colour as the terminal holds it: DEFAULT_COLOUR (its own), an ANSI index
// 0 to 15 (8 to 15 the bright ones), or TRUE_COLOUR | 0xRRGGBB.
inline constexpr int DEFAULT_COLOUR = -1;
inline constexpr int TRUE_COLOUR = 0x1000000;

struct VtCell {
    char32_t codePoint = U' ';
    int foreground = DEFAULT_COLOUR;
    int background = DEFAULT_COLOUR;
    bool operator==(const VtCell&) const = default;
};

class VirtualTerminal {
  public:
    struct Write {
        int column;
        int row;
        char32_t codePoint;
    };

    // How a terminal behaves beyond drawing: the character set it decodes and
    // the questions it answers.
    struct Behaviour {
        bool ambiguousWide = false;
        bool decodesUtf8 = true;  // otherwise Latin-1, one byte a glyph
        bool answersPosition = false;
        bool answersAttributes = false;
    };

    explicit VirtualTerminal(bool ambiguousWide = false)
        : VirtualTerminal(Behaviour{ambiguousWide}) {}
    explicit VirtualTerminal(Behaviour behaviour)
        : ambiguousWide_(behaviour.ambiguousWide), behaviour_(behaviour) {}

    // Interprets bytes as they come, with no check that an update ended.
    void feedBytes(std::string_view bytes) {
        for (const char byte : bytes)
            feed(static_cast<std::uint8_t>(byte));
    }
    // The answers to the questions asked so far, once; empty when none.
    std::string takeAnswers() { return std::exchange(answers_, {}); }
    void placeCursor(int column, int row) {
        column_ = column;
        row_ = row;
    }
    // Glyphs written into the right half of a wide glyph, covering it.
    int glyphsOverWideGlyphs() const { return overWide_; }
    // Bytes 0x80 to 0x9F that an 8-bit terminal took as C1 controls.
    int c1Controls() const { return c1Controls_; }

    // Interprets one update; writes() then lists the glyphs it wrote.
    void apply(std::string_view bytes) {
        writes_.clear();
        for (const char byte : bytes)
            feed(static_cast<std::uint8_t>(byte));
        if (state_ != State::Text || utf8Left_ != 0) error("update ends inside a sequence");
        if (inSync_) error("synchronized output left on");
        if (lineDrawing_) error("line-drawing set left on");
    }

    // Puts text on the screen as if the user's shell had left it there.
    void fill(VtCell cell) { cells_.fill(cell); }

    const VtCell& cell(int column, int row) const { return cells_[row * SCREEN_COLUMNS + column]; }
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }
    bool cursorVisible() const { return cursorVisible_; }
    const std::vector<Write>& writes() const { return writes_; }
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    enum class State { Text, Escape, Sequence, Charset };

    void feed(std::uint8_t byte) {
        switch (state_) {
            case State::Text:
                feedText(byte);
                break;
            case State::Escape:
                state_ = State::Text;
                if (byte == '[') {
                    state_ = State::Sequence;
                    sequence_.clear();
                } else if (byte == '(') {
                    state_ = State::Charset;
                } else if (byte == '7') {
                    savedColumn_ = column_;
                    savedRow_ = row_;
                } else if (byte == '8') {
                    column_ = savedColumn_;
                    row_ = savedRow_;
                } else {
                    error("unexpected escape");
                }
                break;
            case State::Charset:
                state_ = State::Text;
                if (byte != '0' && byte != 'B') error("unknown character set");
                lineDrawing_ = byte == '0';
                break;
            case State::Sequence:
                if (byte >= 0x40 && byte <= 0x7E) {
                    state_ = State::Text;
                    runSequence(static_cast<char>(byte));
                } else {
                    sequence_ += static_cast<char>(byte);
                }
                break;
        }
    }

    void feedText(std::uint8_t byte) {
        if (byte == 0x1B) {
            state_ = State::Escape;
        } else if (byte == 0x07) {
            // the bell: nothing drawn
        } else if (byte == 0x08) {
            column_ = std::max(column_ - 1, 0);
        } else if (byte < 0x20 || byte == 0x7F) {
            error("control character in text");
        } else if (byte < 0x80) {
            // A UTF-8 terminal draws the line-drawing set as the Unicode
            // glyphs they stand for (xterm does), wide where those are.
            if (lineDrawing_) {
                put(lineDrawingGlyph(static_cast<char>(byte)), behaviour_.decodesUtf8);
            } else {
                put(byte);
            }
        } else if (!behaviour_.decodesUtf8) {
            if (byte < 0xA0) {
                ++c1Controls_;
            } else {
                put(byte);
            }
        } else if ((byte & 0xC0) == 0x80 && utf8Left_ > 0) {
            codePoint_ = codePoint_ << 6 | (byte & 0x3F);
            if (--utf8Left_ == 0) put(codePoint_, true);
        } else if ((byte & 0xE0) == 0xC0) {
            codePoint_ = byte & 0x1F;
            utf8Left_ = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            codePoint_ = byte & 0x0F;
            utf8Left_ = 2;
        } else {
            error("invalid UTF-8");
        }
    }

    // Only a UTF-8 character, or a line-drawing glyph on a UTF-8 terminal,
    // can be drawn wide: an 8-bit set's characters take one column each.
    void put(char32_t codePoint, bool fromUtf8 = false) {
        lastGlyph_ = codePoint;
        lastFromUtf8_ = fromUtf8;
        if (cells_[row_ * SCREEN_COLUMNS + column_].codePoint == U'\0') ++overWide_;
        cells_[row_ * SCREEN_COLUMNS + column_] = {codePoint, foreground_, background_};
        writes_.push_back({column_, row_, codePoint});
        const auto code = cp437FromUnicode(codePoint);
        const bool wide = ambiguousWide_ && fromUtf8 && code && cp437Glyph(*code).ambiguousWidth;
        if (wide && column_ + 1 < SCREEN_COLUMNS) {
            cells_[row_ * SCREEN_COLUMNS + column_ + 1] = {U'\0', foreground_, background_};
        }
        column_ = std::min(column_ + (wide ? 2 : 1), SCREEN_COLUMNS - 1);
    }

    // The glyphs the VT100 line-drawing set puts in place of ASCII.
    static char32_t lineDrawingGlyph(char byte) {
        constexpr std::string_view BYTES = "`afgjklmnqtuvwxyz{}~";
        constexpr char32_t GLYPHS[] = {U'◆', U'▒', U'°', U'±', U'┘', U'┐', U'┌', U'└', U'┼', U'─',
                                       U'├', U'┤', U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'£', U'·'};
        const std::size_t at = BYTES.find(byte);
        return at == std::string_view::npos ? static_cast<char32_t>(byte) : GLYPHS[at];
    }

    // Parameters with empty ones as 0; "?" marks a private mode.
    std::vector<int> parameters(std::string_view text) const {
        std::vector<int> values{0};
        for (const char c : text) {
            if (c == ';') {
                values.push_back(0);
            } else {
                values.back() = values.back() * 10 + (c - '0');
            }
        }
        return values;
    }

    void runSequence(char finalByte) {
        const bool privateMode = !sequence_.empty() && sequence_[0] == '?';
        const std::vector<int> p = parameters(privateMode ? sequence_.substr(1) : sequence_);
        const auto orOne = [](int value) { return value == 0 ? 1 : value; };
        if (privateMode && (finalByte == 'h' || finalByte == 'l')) {
            setMode(p[0], finalByte == 'h');
            return;
        }
        if (privateMode) return error("unknown private sequence");
        switch (finalByte) {
            case 'n':
                if (p[0] != 6) return error("unknown report");
                if (behaviour_.answersPosition) {
                    answers_ += "\x1b[" + std::to_string(row_ + 1) + ';' +
                                std::to_string(column_ + 1) + 'R';
                }
                break;
            case 'c':
                if (behaviour_.answersAttributes) answers_ += "\x1b[?62;22c";
                break;
            case 'H':
                row_ = std::min(orOne(p[0]), SCREEN_ROWS) - 1;
                column_ = std::min(orOne(p.size() > 1 ? p[1] : 0), SCREEN_COLUMNS) - 1;
                break;
            case 'G':
                column_ = std::min(orOne(p[0]), SCREEN_COLUMNS) - 1;
                break;
            case 'C':
                column_ = std::min(column_ + orOne(p[0]), SCREEN_COLUMNS - 1);
                break;
            case 'A':
                row_ = std::max(row_ - orOne(p[0]), 0);
                break;
            case 'B':
                row_ = std::min(row_ + orOne(p[0]), SCREEN_ROWS - 1);
                break;
            case 'J':
                if (p[0] != 2) return error("partial erase");
                cells_.fill({U' ', foreground_, background_});
                break;
            case 'm':
                selectGraphics(p);
                break;
            case 'b':  // REP: the glyph before, again
                if (lastGlyph_ == 0) return error("repeat with no glyph before");
                for (int count = orOne(p[0]); count > 0; --count)
                    put(lastGlyph_, lastFromUtf8_);
                break;
            case 'X':  // ECH, in the current background (bce)
                for (int at = column_; at < std::min(column_ + orOne(p[0]), SCREEN_COLUMNS); ++at)
                    cells_[row_ * SCREEN_COLUMNS + at] = {U' ', foreground_, background_};
                break;
            case 'K':  // EL to the end of the line, in the current background
                if (p[0] != 0) return error("partial line erase");
                for (int at = column_; at < SCREEN_COLUMNS; ++at)
                    cells_[row_ * SCREEN_COLUMNS + at] = {U' ', foreground_, background_};
                break;
            default:
                error(std::string("unknown sequence ") + finalByte);
        }
    }

    void setMode(int mode, bool on) {
        switch (mode) {
            case 25:
                cursorVisible_ = on;
                break;
            case 7:
                break;  // autowrap: this terminal never wraps
            case 2026:
                if (inSync_ == on) error("synchronized output switched twice");
                inSync_ = on;
                break;
            default:
                error("unknown mode " + std::to_string(mode));
        }
    }

    void selectGraphics(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const int n = p[i];
            if (n == 0) {
                foreground_ = background_ = DEFAULT_COLOUR;
            } else if (n >= 30 && n <= 37) {
                foreground_ = n - 30;
            } else if (n >= 90 && n <= 97) {
                foreground_ = n - 90 + 8;
            } else if (n >= 40 && n <= 47) {
                background_ = n - 40;
            } else if (n >= 100 && n <= 107) {
                background_ = n - 100 + 8;
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                const int rgb = p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                (n == 38 ? foreground_ : background_) = TRUE_COLOUR | rgb;
                i += 4;
            } else {
                error("unknown SGR " + std::to_string(n));
            }
        }
    }

    void error(std::string message) { errors_.push_back(std::move(message)); }

    bool ambiguousWide_;
    Behaviour behaviour_;
    std::string answers_;
    int savedColumn_ = 0;
    int savedRow_ = 0;
    int overWide_ = 0;
    char32_t lastGlyph_ = 0;
    bool lastFromUtf8_ = false;
    int c1Controls_ = 0;
    std::array<VtCell, SCREEN_CELLS> cells_{};
    int column_ = 0;
    int row_ = 0;
    int foreground_ = DEFAULT_COLOUR;
    int background_ = DEFAULT_COLOUR;
    bool cursorVisible_ = true;
    bool inSync_ = false;
    bool lineDrawing_ = false;
    State state_ = State::Text;
    std::string sequence_;
    char32_t codePoint_ = 0;
    int utf8Left_ = 0;
    std::vector<Write> writes_;
    std::vector<std::string> errors_;
};

}  // namespace tui::testing
