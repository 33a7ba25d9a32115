// The bytes that bring a terminal from what it shows to what the console's
// cell array holds.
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
// What it assumes of the terminal: the program's screen is the window's top
// left 80 x 25 cells, autowrap is off (CSI ? 7 l, the caller's duty), and a
// glyph of East Asian ambiguous width may take one column or two: unless the
// caller knows the terminal draws them narrow, the cursor is placed again
// after each of them, so that a wide rendering never shifts the rest of a row.
//
// Cells the program never wrote are never sent: until the console reports
// the whole screen defined (after clearScreen), a cell that still holds the
// console's starting blank and was never sent is left as the terminal has it,
// so a program that draws one button leaves the user's text around it.
//
// The cursor: where the program has placed it on the screen, it is shown
// there after the cells; placed off the screen (row 25), it is hidden, and a
// hidden cursor is never moved for its own sake. While the program has never
// placed it, it goes back after drawing to where the terminal had it, when
// the caller knows that place (setCursorHome); visible as the terminal had
// it. Where the place is unknown, the renderer cannot put the cursor back, so
// it hides the cursor before the first cell it draws and leaves it hidden;
// nothing drawn, nothing touched. The caller shows it again on exit (and may
// restore its place with DECSC/DECRC).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <tui/console.h>

#include "vt/colours.h"
#include "vt/stand_ins.h"
#include "terminal/terminfo.h"

namespace tui::terminal {

// How the terminal draws the glyphs of East Asian ambiguous width (box
// drawing, shades, blocks). Unknown and Wide cost the same: a placement after
// each such glyph; Narrow needs none.
enum class AmbiguousWidth { Unknown, Narrow, Wide };

// The most bytes an update may have and still go out without the
// synchronized-output bracket: it reaches the terminal in one piece.
inline constexpr std::size_t LARGEST_UNBRACKETED_UPDATE = 1024;

class ScreenRenderer {
  public:
    explicit ScreenRenderer(ColourMode mode, AmbiguousWidth width = AmbiguousWidth::Unknown);

    // Takes effect from the next update on.
    void setAmbiguousWidth(AmbiguousWidth width) { width_ = width; }
    // Which glyphs go as narrow stand-ins or other narrow glyphs (see
    // stand_ins.h); either is always one column wide. Takes effect for the
    // cells drawn from now on.
    void setGlyphSet(GlyphSet set);
    // The characters the terminal's 8-bit set has (see stand_ins.h): under
    // GlyphSet::Ascii they go as their bytes instead of their stand-ins. A
    // byte below 0xA0 is never sent. None at first; takes effect for the
    // cells drawn from now on.
    void setEightBitCharacters(const EightBitCharacters& characters);
    // What the terminal offers for runs of one cell (see terminfo.h); the
    // caller leaves out eraseLine where the window is wider than the screen,
    // since the erase would reach past it. None at first.
    void setRunCapabilities(RunCapabilities capabilities);

    // Replaces out with the update that makes the terminal show the view,
    // and remembers it as shown. When nothing changed, out is left empty: no
    // bytes at all. Reusing one string keeps updates free of allocation.
    void render(const ScreenView& view, std::string& out);

    // Forgets what the terminal shows, its colours and its cursor: the next
    // render repaints every cell the program has written. For when the
    // terminal's content is lost (a resize, a stop and resume, the size
    // notice); what the caller drew itself it clears itself.
    void invalidate();

    // The first cell at most lastColumn that starts a run of `length` cells
    // in a row, all drawn by the update the view would make now; what the
    // caller writes there, as long as it stays inside the run, is
    // overwritten whole by that update. As an index into the cell array;
    // none when the update draws no such run.
    std::optional<int> firstCellRunToDraw(const ScreenView& view, int length, int lastColumn) const;

    // The caller has written to the terminal itself and moved its cursor:
    // the next update places it before its first cell.
    void forgetCursorPlace() { cursorRow_ = cursorColumn_ = -1; }

    // Where the terminal's cursor was before the program drew anything,
    // 0-based; it may lie outside the 80 x 25 screen. Until the program
    // places the cursor, every update puts it back there.
    void setCursorHome(CursorPosition home) { home_ = home; }

  private:
    enum class CursorVisibility { Unknown, Shown, Hidden };

    bool isBlankInStartColours(const ScreenView& view) const;
    bool willDraw(const ScreenView& view, int index) const;
    void clearToDefaultColours();
    void renderRow(const ScreenView& view, int row);
    void hideCursorForDrawing();
    void moveTo(int row, int column);
    void setColours(std::uint8_t attribute);
    void placeCursor(const ScreenView& view);
    void writeNarrowGlyph(std::uint8_t code);
    int drawRun(const ScreenCell* cells, int row, int column, bool sendUnsent);
    int sameCellsToDraw(const ScreenCell* cells, int row, int column, bool sendUnsent) const;
    bool blanksToLineEnd(const ScreenCell* cells, int row, int column, bool sendUnsent) const;
    void markShown(const ScreenCell* cells, int row, int column, int count);
    static std::size_t countControlLength(int count);
    void emitCountControl(int count, char finalByte);
    void setLineDrawing(bool on);
    void returnHome();
    void setVisibility(CursorVisibility visibility);
    void adoptStartAttribute(std::uint8_t startAttribute);

    void emit(std::string_view bytes);

    struct ColourTable;  // the prepared colour changes of one mode
    const ColourTable* colours_;
    AmbiguousWidth width_;
    std::array<bool, 256> standIns_{};
    std::array<std::uint8_t, 256> drawnAs_{};
    // How each code goes out where it has a stand-in: the byte, and whether
    // the line-drawing set must be in or out for it, or either will do.
    struct StandInByte {
        enum class LineDrawing : std::uint8_t { Either, In, Out };
        char byte;
        LineDrawing lineDrawing;
    };
    using StandInBytes = std::array<StandInByte, 256>;
    static StandInBytes makeStandInBytes(const EightBitCharacters& eightBit);
    StandInBytes standInBytes_ = makeStandInBytes(EightBitCharacters{});
    RunCapabilities runs_;
    bool anyRunCapability_ = false;
    // The line-drawing set is in; never past the end of an update.
    bool lineDrawing_ = false;

    // What each cell shows; a cell never sent counts as the starting blank.
    ScreenArray shown_{};
    std::array<bool, SCREEN_CELLS> sent_{};
    std::array<std::uint8_t, SCREEN_ROWS> unsentCellsInRow_{};
    ScreenCell untouchedBlank_;
    bool clearedToDefault_ = false;

    // The terminal's state; -1 where unknown.
    int attribute_ = -1;
    int cursorRow_ = -1;
    int cursorColumn_ = -1;
    CursorVisibility visibility_ = CursorVisibility::Unknown;
    bool hideBeforeDrawing_ = false;
    std::optional<CursorPosition> home_;

    // The update under construction: big enough for the worst case, so
    // building it never checks for room.
    std::unique_ptr<char[]> buffer_;
    char* end_ = nullptr;
};

}  // namespace tui::terminal
