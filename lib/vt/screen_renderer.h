// The bytes that bring a terminal from what it shows to what a surface of the
// screen model holds: the whole terminal's surface of a modern program, or
// the classic console's 80 x 25 cell array, which goes through the same
// rendering as the top-left 80 x 25 cells of a surface (see
// <tui/screen/classic_view.h>).
//
// The renderer remembers what it has sent and builds each update as one
// string for one write: only the cells that changed, with as few cursor moves
// and colour changes as it can. An update longer than a terminal takes in one
// read (over LARGEST_UNBRACKETED_UPDATE bytes) goes inside a
// synchronized-output bracket (CSI ? 2026 h ... CSI ? 2026 l) so that no
// frame is ever seen half drawn; a shorter one arrives whole anyway.
// It writes nothing itself and keeps no clock, so it is the same under test
// as on a tty.
//
// What it assumes of the terminal: the screen is the window's top-left
// corner and autowrap is off (CSI ? 7 l, the caller's duty). Where the
// terminal may draw a character in other columns than its cell takes, the
// cursor is placed again after it, so that nothing after it on the row ever
// shifts: a glyph of East Asian ambiguous width (unless the caller knows the
// terminal draws them narrow), a wide character of a kind whose width the
// terminal has not shown (setWideWidths), and every cluster of more than one
// code point (an emoji with its modifiers, a letter with its marks), which
// terminals draw in as many ways as there are terminals. A wide character the
// terminal draws narrow is followed by a space, so that its second column is
// never left as it was.
//
// What a terminal cannot show goes as a stand-in: on a terminal that does not
// decode UTF-8, the code page 437 glyphs as stand-ins (see stand_ins.h),
// other characters of its 8-bit set as their bytes, anything else as '?'
// (two columns of it for a wide character); never a byte from 0x80 to 0x9F.
// On a terminal that draws ambiguous glyphs wide, U+FFFD goes as '?'.
// Colours are brought down to what the terminal has (colourForMode).
//
// Cells the classic program never wrote are never sent: until the console
// reports the whole screen defined (after clearScreen), a cell that still
// holds the console's starting blank and was never sent is left as the
// terminal has it, so a program that draws one button leaves the user's text
// around it. A surface is always defined whole.
//
// The cursor: where the program has placed it on the screen, it is shown
// there after the cells; placed off the screen (row 25 of the classic
// screen, none on a surface), it is hidden, and a hidden cursor is never
// moved for its own sake. While a classic program has never placed it, it
// goes back after drawing to where the terminal had it, when the caller knows
// that place (setCursorHome); visible as the terminal had it. Where the place
// is unknown, the renderer cannot put the cursor back, so it hides the cursor
// before the first cell it draws and leaves it hidden; nothing drawn, nothing
// touched. The caller shows it again on exit (and may restore its place with
// DECSC/DECRC).
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <tui/console.h>
#include <tui/screen/surface.h>

#include "terminal/terminfo.h"
#include "vt/colours.h"
#include "vt/stand_ins.h"

namespace tui::terminal {

// How the terminal draws the glyphs of East Asian ambiguous width (box
// drawing, shades, blocks). Unknown and Wide cost the same: a placement after
// each such glyph; Narrow needs none.
enum class AmbiguousWidth { Unknown, Narrow, Wide };

// The columns the terminal was seen to draw an emoji (from U+1F000 up) and a
// CJK letter in: 1 or 2, or 0 while not known.
struct WideWidths {
    int emoji = 0;
    int cjk = 0;
    bool operator==(const WideWidths&) const = default;
};

// The most bytes an update may have and still go out without the
// synchronized-output bracket: it reaches the terminal in one piece.
inline constexpr std::size_t LARGEST_UNBRACKETED_UPDATE = 1024;

class ScreenRenderer {
  public:
    explicit ScreenRenderer(ColourMode mode, AmbiguousWidth width = AmbiguousWidth::Unknown);

    // Takes effect from the next update on.
    void setAmbiguousWidth(AmbiguousWidth width) {
        width_ = width;
        prepareClassicGlyphs();
    }
    void setWideWidths(WideWidths widths) { wideWidths_ = widths; }
    void setColourMode(ColourMode mode);
    // Which glyphs go as narrow stand-ins or other narrow glyphs (see
    // stand_ins.h); either is always one column wide. Takes effect for the
    // cells drawn from now on.
    void setGlyphSet(GlyphSet set);
    // The characters the terminal's 8-bit set has (see stand_ins.h): under
    // GlyphSet::Ascii they go as their bytes instead of their stand-ins. A
    // byte below 0xA0 is never sent. None at first; takes effect for the
    // cells drawn from now on.
    void setEightBitCharacters(const EightBitCharacters& characters);
    // The same set whole, for the characters beyond code page 437.
    void setEightBitSet(const EightBitSet& set);
    // What the terminal offers for runs of one cell (see terminfo.h); the
    // caller leaves out eraseLine where the window is wider than the screen,
    // since the erase would reach past it. None at first.
    void setRunCapabilities(RunCapabilities capabilities);

    // Replaces out with the update that makes the terminal show the classic
    // view, and remembers it as shown. When nothing changed, out is left
    // empty: no bytes at all. Reusing one string keeps updates free of
    // allocation.
    void render(const ScreenView& view, std::string& out);
    // The same for a surface in the window's top-left corner, the cursor
    // shown on that cell or hidden for none. A surface of another size than
    // the last one is drawn whole.
    void render(const screen::Surface& surface, std::optional<screen::Point> cursor,
                std::string& out);

    // Forgets what the terminal shows, its colours and its cursor: the next
    // render repaints every cell the program has written. For when the
    // terminal's content is lost (a resize, a stop and resume, the size
    // notice); what the caller drew itself it clears itself.
    void invalidate();
    // The caller has written over these cells itself: the next render draws
    // them again, and places the cursor before its first cell.
    void forgetCells(const screen::Rect& cells);
    // The caller has cleared the terminal to its own colours (the alternate
    // screen entered, or an erase after a reset of the colours) with the
    // cursor at the top left: the terminal shows blanks of that size, which
    // the next render of a surface need not send.
    void assumeErased(screen::Size size);

    // The first cell at most lastColumn that starts a run of `length` cells
    // in a row, all drawn by the update the classic view would make now; what
    // the caller writes there, as long as it stays inside the run, is
    // overwritten whole by that update. As an index into the cell array;
    // none when the update draws no such run.
    std::optional<int> firstCellRunToDraw(const ScreenView& view, int length, int lastColumn) const;

    // The caller has written to the terminal itself and moved its cursor:
    // the next update places it before its first cell.
    void forgetCursorPlace() { cursorRow_ = cursorColumn_ = -1; }

    // Where the terminal's cursor was before the program drew anything,
    // 0-based; it may lie outside the screen. Until the classic program
    // places the cursor, every update puts it back there.
    void setCursorHome(CursorPosition home) { home_ = home; }

  private:
    enum class CursorVisibility { Unknown, Shown, Hidden };

    // One update's cells and how to take them: the classic view's own 16-bit
    // cells (their codes name the glyphs and their attributes the colours
    // through the translation of classic_view.h, made once) or a surface's.
    template <typename CellType>
    struct Frame {
        // Row after row, of the renderer's size.
        const CellType* cells;
        // None while a classic program has never placed the cursor.
        std::optional<screen::Point> cursor;
        bool wholeScreenDefined;
        // A classic view blank in its starting colours: a clear to the
        // terminal's own instead.
        bool blankInStartColours;
    };
    // How a cell's character goes out.
    struct Glyph {
        enum class LineDrawing : std::uint8_t { Either, In, Out };
        Glyph() = default;
        Glyph(std::string_view text, LineDrawing drawing = LineDrawing::Either, bool known = true);
        std::string_view bytes() const {
            return length <= SHORT ? std::string_view(shortBytes.data(), length) : longBytes;
        }
        // Up to SHORT bytes are kept in place, to be copied as a whole slot.
        static constexpr std::size_t SHORT = 4;
        std::array<char, SHORT> shortBytes{};
        std::uint8_t length = 0;
        std::string_view longBytes;
        LineDrawing lineDrawing = LineDrawing::Either;
        // The cursor lands where the cell's width says.
        bool widthKnown = true;
        // A space follows, for a wide character the terminal draws narrow.
        bool fill = false;
    };

    template <typename CellType>
    void renderFrame(const Frame<CellType>& frame, std::string& out);
    template <typename CellType>
    void renderRow(const Frame<CellType>& frame, int row);
    template <typename CellType>
    bool toDraw(const CellType* cells, std::size_t first, int column, bool sendUnsent) const;
    template <typename CellType>
    int drawRun(const CellType* cells, int row, int column, bool sendUnsent);
    template <typename CellType>
    int sameCellsToDraw(const CellType* cells, int row, int column, bool sendUnsent) const;
    template <typename CellType>
    bool blanksToLineEnd(const CellType* cells, int row, int column, bool sendUnsent) const;
    template <typename CellType>
    void markShown(const CellType* cells, int row, int column, int count);

    // What the renderer needs of either kind of cell.
    const screen::Style& styleOf(ScreenCell cell) const {
        return classicStyles_[cellAttribute(cell)];
    }
    static const screen::Style& styleOf(const screen::Cell& cell) { return cell.style(); }
    const Glyph& glyphOf(ScreenCell cell) const { return classicGlyphs_[cellCharacter(cell)]; }
    Glyph glyphOf(const screen::Cell& cell) const;
    std::optional<std::uint8_t> codeOf(ScreenCell cell) const { return cellCharacter(cell); }
    std::optional<std::uint8_t> codeOf(const screen::Cell& cell) const;
    ScreenCell* shownCells(ScreenCell) { return classicShown_.data(); }
    screen::Cell* shownCells(const screen::Cell&) { return shown_.data(); }
    const ScreenCell* shownCells(ScreenCell) const { return classicShown_.data(); }
    const screen::Cell* shownCells(const screen::Cell&) const { return shown_.data(); }

    bool isBlankInStartColours(const ScreenView& view) const;
    bool willDraw(const ScreenView& view, int index) const;
    void resizeTo(screen::Size size);
    void forgetEveryCell();
    void clearToDefaultColours();
    void hideCursorForDrawing();
    void moveTo(int row, int column);
    void setStyle(const screen::Style& style);
    void setColours(std::uint8_t attribute);
    screen::Style styleForMode(const screen::Style& style) const;
    screen::Colour colourForTerminal(screen::Colour colour) const;
    void placeCursor(std::optional<screen::Point> cursor);
    Glyph makeClassicGlyph(std::uint8_t code) const;
    void prepareClassicGlyphs();
    Glyph eightBitGlyph(const screen::Cell& cell, char32_t codePoint, bool single) const;
    bool wideWidthKnown(char32_t codePoint, bool& fill) const;
    void writeGlyph(const Glyph& glyph);
    void emitCountControl(int count, char finalByte);
    void setLineDrawing(bool on);
    void returnHome();
    void setVisibility(CursorVisibility visibility);
    void adoptStartAttribute(std::uint8_t startAttribute);
    bool onScreen(int column, int row) const;

    void emit(std::string_view bytes) {
        std::memcpy(end_, bytes.data(), bytes.size());
        end_ += bytes.size();
    }

    ColourMode mode_;
    // The colours last brought down to the mode, by a hash of the colour:
    // a screen has few, and finding the nearest costs more than a look-up.
    struct Conversion {
        screen::Colour from;
        screen::Colour to;
        bool known = false;
    };
    mutable std::array<Conversion, 1024> conversions_{};
    struct ColourTable;  // the prepared colour changes of the sixteen
    const ColourTable* colours_;
    AmbiguousWidth width_;
    WideWidths wideWidths_;
    GlyphSet glyphSet_ = GlyphSet::Unicode;
    std::array<bool, 256> standIns_{};
    std::array<std::uint8_t, 256> drawnAs_{};
    // How each code goes out where it has a stand-in: the byte, and whether
    // the line-drawing set must be in or out for it, or either will do.
    struct StandInByte {
        char byte;
        Glyph::LineDrawing lineDrawing;
    };
    using StandInBytes = std::array<StandInByte, 256>;
    static StandInBytes makeStandInBytes(const EightBitCharacters& eightBit);
    StandInBytes standInBytes_ = makeStandInBytes(EightBitCharacters{});
    // How each code goes out under the settings now, made whenever they change.
    std::array<Glyph, 256> classicGlyphs_{};
    // The colours of each attribute byte (screen::classicStyle).
    std::array<screen::Style, 256> classicStyles_;
    // The 8-bit set's characters, sorted by code point, with their bytes.
    std::vector<std::pair<char32_t, char>> eightBitBytes_;
    RunCapabilities runs_;
    bool anyRunCapability_ = false;
    // The line-drawing set is in; never past the end of an update.
    bool lineDrawing_ = false;

    // What each cell shows, row after row, in the kind of cells last drawn;
    // a cell never sent counts as the starting blank.
    screen::Size size_{SCREEN_COLUMNS, SCREEN_ROWS};
    std::vector<screen::Cell> shown_;
    std::vector<ScreenCell> classicShown_;
    std::vector<std::uint8_t> sent_;
    std::vector<int> unsentCellsInRow_;
    screen::Cell untouchedBlank_;
    ScreenCell untouchedClassicBlank_;
    bool clearedToDefault_ = false;
    // Which kind of cells shown_ or classicShown_ holds.
    bool showingClassic_ = true;

    // The terminal's state; none or -1 where unknown. The attribute byte
    // whose colours it has, while the classic view set them.
    std::optional<screen::Style> style_;
    int attribute_ = -1;
    int cursorRow_ = -1;
    int cursorColumn_ = -1;
    CursorVisibility visibility_ = CursorVisibility::Unknown;
    bool hideBeforeDrawing_ = false;
    std::optional<CursorPosition> home_;

    // The update under construction: big enough for the worst case of the
    // size, so building it never checks for room.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
    char* end_ = nullptr;
};

}  // namespace tui::terminal
