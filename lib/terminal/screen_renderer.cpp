#include "terminal/screen_renderer.h"

#include <algorithm>
#include <cstring>

#include "cp437.h"

namespace tui::terminal {
namespace {

constexpr std::string_view SYNC_BEGIN = "\x1b[?2026h";
constexpr std::string_view SYNC_END = "\x1b[?2026l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
// Reset the colours first, so the erase fills the screen in the terminal's own.
constexpr std::string_view CLEAR_TO_DEFAULT = "\x1b[0m\x1b[2J\x1b[H";

constexpr std::uint8_t START_ATTRIBUTE_GUESS = 0x07;

// Per cell at most one move ("\e[25;80H"), one colour change (two 24-bit
// colours, 36 bytes) and a glyph of three bytes; generously rounded.
constexpr std::size_t WORST_CASE_CELL_BYTES = 64;
constexpr std::size_t WORST_CASE_FRAME_BYTES = 128;
constexpr std::size_t BUFFER_SIZE = SCREEN_CELLS * WORST_CASE_CELL_BYTES + WORST_CASE_FRAME_BYTES;

int digitCount(int value) {
    return value >= 10 ? 2 : 1;
}

}  // namespace

ScreenRenderer::ScreenRenderer(ColourMode mode)
    : mode_(mode),
      untouchedBlank_(makeCell(' ', START_ATTRIBUTE_GUESS)),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    invalidate();
}

void ScreenRenderer::invalidate() {
    shown_.fill(untouchedBlank_);
    sent_.fill(false);
    rowHasUnsentCells_.fill(true);
    clearedToDefault_ = false;
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = -1;
    visibility_ = CursorVisibility::Unknown;
}

void ScreenRenderer::render(const ScreenView& view, std::string& out) {
    end_ = buffer_.get();
    emit(SYNC_BEGIN);
    const char* afterSyncBegin = end_;

    adoptStartAttribute(view.startAttribute);
    hideBeforeDrawing_ = !view.cursor.has_value();
    if (view.wholeScreenDefined && isBlankInStartColours(view)) {
        clearToDefaultColours();
    } else {
        for (int row = 0; row < SCREEN_ROWS; ++row)
            renderRow(view, row);
    }
    placeCursor(view);

    if (end_ == afterSyncBegin) {
        out.clear();
        return;
    }
    emit(SYNC_END);
    out.assign(buffer_.get(), end_);
}

// The console's final clearScreen leaves the array blank in its starting
// colours; the user would rather get back the terminal's own colours.
bool ScreenRenderer::isBlankInStartColours(const ScreenView& view) const {
    return std::all_of(view.cells.begin(), view.cells.end(),
                       [this](ScreenCell cell) { return cell == untouchedBlank_; });
}

void ScreenRenderer::clearToDefaultColours() {
    if (clearedToDefault_) return;
    emit(CLEAR_TO_DEFAULT);
    // The blanks now on the terminal are in colours no attribute names, so
    // every cell counts as never sent.
    shown_.fill(untouchedBlank_);
    sent_.fill(false);
    rowHasUnsentCells_.fill(true);
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = 0;
    clearedToDefault_ = true;
}

// The hot loop of a big update: the checks for a move and a colour change
// stay inline, the rare work behind them does not.
void ScreenRenderer::renderRow(const ScreenView& view, int row) {
    const int first = row * SCREEN_COLUMNS;
    const ScreenCell* cells = view.cells.data() + first;
    const bool sendUnsent = view.wholeScreenDefined && rowHasUnsentCells_[row];
    if (!sendUnsent &&
        std::memcmp(cells, shown_.data() + first, SCREEN_COLUMNS * sizeof(ScreenCell)) == 0) {
        return;
    }
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const int index = first + column;
        const ScreenCell cell = cells[column];
        if (cell == shown_[index] && (sent_[index] || !sendUnsent)) continue;

        if (hideBeforeDrawing_) hideCursorForDrawing();
        if (row != cursorRow_ || column != cursorColumn_) moveTo(row, column);
        if (cellAttribute(cell) != attribute_) setColours(cellAttribute(cell));
        const Cp437Glyph& glyph = cp437Glyph(cellCharacter(cell));
        char* end = end_;
        std::memcpy(end, glyph.utf8Bytes.data(), glyph.utf8Bytes.size());
        end_ = end + glyph.utf8Length;

        shown_[index] = cell;
        sent_[index] = true;
        clearedToDefault_ = false;
        // A wide rendering moves the cursor two columns, and with autowrap off
        // the last column keeps it where it is: either way, the next cell is
        // placed anew.
        const bool columnKnown = !glyph.ambiguousWidth && column + 1 < SCREEN_COLUMNS;
        cursorColumn_ = columnKnown ? column + 1 : -1;
    }
    if (sendUnsent) rowHasUnsentCells_[row] = false;
}

void ScreenRenderer::hideCursorForDrawing() {
    setVisibility(CursorVisibility::Hidden);
    hideBeforeDrawing_ = false;
}

// The shortest of CUP (row;column H), CHA (column G) and CUF (count C), with
// every parameter of 1 left out.
void ScreenRenderer::moveTo(int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    if (row == cursorRow_) {
        const int jump = column - cursorColumn_;
        const bool forwardJumpShorter =
            cursorColumn_ >= 0 && jump > 0 &&
            (jump == 1 ? 0 : digitCount(jump)) < (column == 0 ? 0 : digitCount(column + 1));
        emit("\x1b[");
        if (forwardJumpShorter) {
            if (jump > 1) emitNumber(jump);
            emit("C");
        } else {
            if (column > 0) emitNumber(column + 1);
            emit("G");
        }
    } else {
        emit("\x1b[");
        if (row > 0) emitNumber(row + 1);
        if (column > 0) {
            emit(";");
            emitNumber(column + 1);
        }
        emit("H");
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

// Only the half of the attribute that changed, both in one SGR if both did.
void ScreenRenderer::setColours(std::uint8_t attribute) {
    const bool known = attribute_ >= 0;
    const std::uint8_t foreground = foregroundOf(attribute);
    const std::uint8_t background = backgroundOf(attribute);
    const bool foregroundChanges =
        !known || foreground != foregroundOf(static_cast<std::uint8_t>(attribute_));
    const bool backgroundChanges =
        !known || background != backgroundOf(static_cast<std::uint8_t>(attribute_));
    emit("\x1b[");
    if (foregroundChanges) emit(foregroundParameter(mode_, foreground));
    if (foregroundChanges && backgroundChanges) emit(";");
    if (backgroundChanges) emit(backgroundParameter(mode_, background));
    emit("m");
    attribute_ = attribute;
}

void ScreenRenderer::placeCursor(const ScreenView& view) {
    if (!view.cursor.has_value()) return;
    if (view.cursor->onScreen()) {
        moveTo(view.cursor->row, view.cursor->column);
        setVisibility(CursorVisibility::Shown);
    } else {
        setVisibility(CursorVisibility::Hidden);
    }
}

void ScreenRenderer::setVisibility(CursorVisibility visibility) {
    if (visibility == visibility_) return;
    emit(visibility == CursorVisibility::Shown ? SHOW_CURSOR : HIDE_CURSOR);
    visibility_ = visibility;
}

// Cells never sent stand for the console's starting blank; should a console
// start in other colours, they follow.
void ScreenRenderer::adoptStartAttribute(std::uint8_t startAttribute) {
    const ScreenCell blank = makeCell(' ', startAttribute);
    if (blank == untouchedBlank_) return;
    for (int index = 0; index < SCREEN_CELLS; ++index) {
        if (!sent_[index]) shown_[index] = blank;
    }
    untouchedBlank_ = blank;
}

void ScreenRenderer::emit(std::string_view bytes) {
    std::memcpy(end_, bytes.data(), bytes.size());
    end_ += bytes.size();
}

// Screen positions and jumps only: 1 to 99.
void ScreenRenderer::emitNumber(int value) {
    if (value >= 10) *end_++ = static_cast<char>('0' + value / 10);
    *end_++ = static_cast<char>('0' + value % 10);
}

}  // namespace tui::terminal
