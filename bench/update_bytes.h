// What a recorded sequence of screens costs on the wire, beside the least it
// could cost.
//
// The lower bound of one update counts, for the cells that differ from the
// screen before: the UTF-8 bytes of their glyphs; one cursor placement per
// run of adjacent changed cells in a row, in its shortest form (the shortest
// single control among CUP, CHA, VPA, CUU, CUD, CUF, CUB and a backspace
// from where the cursor is, or a backspace and CUU or CUD, nothing when it
// is there already); and one SGR wherever the
// colour pair changes along the runs, naming only the half that changed. A
// run of one cell may go as its glyph and a repeat (REP, ESC [ n b) where
// that is shorter, and blanks of one colour that reach the last column as
// one erase (EL, ESC [ K). No synchronized-output bracket, no cursor showing
// or hiding, and glyphs of ambiguous width are taken as one column: no real
// update can be smaller.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <tui/console.h>
#include <tui/screen/surface.h>

#include "screen_recording.h"
#include "terminal/terminfo.h"
#include "vt/colours.h"
#include "vt/screen_renderer.h"

namespace bench {

// The lower bound, kept across the updates of one sequence.
class UpdateLowerBound {
  public:
    explicit UpdateLowerBound(tui::terminal::ColourMode mode);

    // The least number of bytes that turn the previous screen into this one.
    std::size_t next(const tui::ScreenView& view);

  private:
    std::size_t placeCursor(int row, int column);
    int changedCopies(const tui::ScreenArray& cells, int row, int column) const;
    bool blanksToLineEnd(const tui::ScreenArray& cells, int row, int column) const;
    std::size_t setColours(std::uint8_t attribute);

    tui::terminal::ColourMode mode_;
    std::optional<tui::ScreenArray> shown_;
    int cursorRow_ = -1;
    int cursorColumn_ = -1;
    int foreground_ = -1;
    int background_ = -1;
};

// The same bound for the updates of a surface of any size: the bytes of the
// changed cells' clusters, one placement per run of changed cells, one SGR
// wherever the look changes along the runs (the attributes turned on or
// off and the colours that changed, each as the terminal's mode has it),
// and REP and EL as above. A wide cell and its continuation count as one
// cell two columns wide; a cluster whose width the terminal may not share
// costs no placement after it.
class SurfaceLowerBound {
  public:
    explicit SurfaceLowerBound(tui::terminal::ColourMode mode);

    // Starts from a terminal cleared to its own colours, as the renderer's
    // assumeErased.
    void assumeErased(tui::screen::Size size);
    std::size_t next(const tui::screen::Surface& surface);

  private:
    std::size_t placeCursor(int row, int column);
    std::size_t setStyle(const tui::screen::Style& style);

    tui::terminal::ColourMode mode_;
    std::optional<tui::screen::Surface> shown_;
    tui::screen::Style style_;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

// One update: what the renderer sent, what it could have sent at least, and
// how many of the sent bytes are column placements (CHA) right after a glyph
// of ambiguous width, the price of never letting a wide rendering shift a row.
struct UpdateCost {
    std::size_t sent = 0;
    std::size_t bound = 0;
    std::size_t afterAmbiguous = 0;
};

// The bytes of the CHA controls in an update that directly follow a glyph of
// ambiguous width.
std::size_t placementsAfterAmbiguousGlyphs(std::string_view update);

// The terminal type whose terminfo entry the renderer is measured with: rep,
// ech and el with bce, as most terminals have them.
inline constexpr const char* MEASURED_TERMINAL = "xterm-256color";

// Feeds every frame, in order, to a fresh ScreenRenderer and to the bound.
// The width is the renderer's setting: Narrow where the terminal has said so
// (most do), Unknown where it has not answered.
std::vector<UpdateCost> measureUpdates(const std::vector<RecordedFrame>& frames,
                                       tui::terminal::ColourMode mode,
                                       tui::terminal::AmbiguousWidth width);

// The totals and the largest single update over frames [first, last).
struct SequenceCost {
    std::size_t sent = 0;
    std::size_t bound = 0;
    std::size_t afterAmbiguous = 0;
    std::size_t largestSent = 0;
    std::size_t updatesSent = 0;  // frames that sent anything at all
    double ratio() const { return bound == 0 ? 0.0 : static_cast<double>(sent) / bound; }
};
SequenceCost sumUpdates(const std::vector<UpdateCost>& costs, std::size_t first, std::size_t last);

}  // namespace bench
