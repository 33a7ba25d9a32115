#include "vt/screen_renderer.h"

#include <algorithm>
#include <cstring>

#include <tui/cp437.h>

#include "vt/escapes.h"
#include "vt/fixed_string.h"

namespace tui::terminal {
namespace {

using escapes::HIDE_CURSOR;
using escapes::LINE_DRAWING_OFF;
using escapes::LINE_DRAWING_ON;
using escapes::SHOW_CURSOR;
using escapes::SYNC_BEGIN;
using escapes::SYNC_END;

constexpr std::uint8_t START_ATTRIBUTE_GUESS = 0x07;

constexpr std::string_view ERASE_LINE = "\x1b[K";
// What a move to the cell after an erase of characters is taken to cost.
constexpr std::size_t NEXT_MOVE = 4;

// A placement far outside any window the rows and columns of a cursor report
// can name: "\e[9999;9999H".
constexpr std::size_t LONGEST_HOME_PLACEMENT = 12;

// Per cell at most one move (8 bytes), one colour change (36), a switch of
// the character set (3) and a glyph (3), and a prepared copy may write a
// whole slot (40) past the end; generously rounded.
constexpr std::size_t WORST_CASE_CELL_BYTES = 64;
constexpr std::size_t WORST_CASE_FRAME_BYTES = 128 + LONGEST_HOME_PLACEMENT;
constexpr std::size_t BUFFER_SIZE = SCREEN_CELLS * WORST_CASE_CELL_BYTES + WORST_CASE_FRAME_BYTES;

// An escape sequence prepared ahead is copied as its whole slot: a few moves
// with no length to test, and the buffer has the room.
template <std::size_t SLOT>
char* copyPrepared(char* end, const FixedString<SLOT>& prepared) {
    std::memcpy(end, prepared.bytes.data(), SLOT);
    return end + prepared.length;
}

// "\e[25;80H" is the longest move.
using Move = FixedString<8>;

// Every parameter of 1 is left out: "\e[H", "\e[5H", "\e[;5H", "\e[G", "\e[C".
struct MoveTable {
    std::array<Move, SCREEN_CELLS> toCell;         // CUP row;column H
    std::array<Move, SCREEN_COLUMNS> toColumn;     // CHA column G
    std::array<Move, SCREEN_COLUMNS> forwardJump;  // CUF count C; 0 unused
    // CUD count B and CUU count A, each after a backspace or not: to the
    // same column of another row or to the column before it. Index 0 unused.
    std::array<Move, SCREEN_ROWS> down, up, backAndDown, backAndUp;
};

constexpr MoveTable makeMoveTable() {
    MoveTable table;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            Move& move = table.toCell[row * SCREEN_COLUMNS + column];
            move.append("\x1b[");
            if (row > 0) move.appendNumber(row + 1);
            if (column > 0) {
                move.append(";");
                move.appendNumber(column + 1);
            }
            move.append("H");
        }
    }
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        Move& move = table.toColumn[column];
        move.append("\x1b[");
        if (column > 0) move.appendNumber(column + 1);
        move.append("G");
        Move& jump = table.forwardJump[column];
        jump.append("\x1b[");
        if (column > 1) jump.appendNumber(column);
        jump.append("C");
    }
    for (int rows = 1; rows < SCREEN_ROWS; ++rows) {
        for (Move* move : {&table.down[rows], &table.up[rows], &table.backAndDown[rows],
                           &table.backAndUp[rows]}) {
            if (move == &table.backAndDown[rows] || move == &table.backAndUp[rows]) {
                move->append("\b");
            }
            move->append("\x1b[");
            if (rows > 1) move->appendNumber(rows);
            move->append(move == &table.down[rows] || move == &table.backAndDown[rows] ? "B" : "A");
        }
    }
    return table;
}

constexpr MoveTable MOVES = makeMoveTable();

}  // namespace

// Every colour change, built once per mode: both halves for each attribute,
// or one half alone. Two 24-bit colours make the longest, 36 bytes.
struct ScreenRenderer::ColourTable {
    using Change = FixedString<40>;
    std::array<Change, 256> both;
    std::array<Change, 16> foreground;
    std::array<Change, 16> background;

    explicit ColourTable(ColourMode mode) {
        for (int attribute = 0; attribute < 256; ++attribute) {
            const auto colours = static_cast<std::uint8_t>(attribute);
            both[attribute].append("\x1b[");
            both[attribute].append(foregroundParameter(mode, foregroundOf(colours)));
            both[attribute].append(";");
            both[attribute].append(backgroundParameter(mode, backgroundOf(colours)));
            both[attribute].append("m");
        }
        for (std::uint8_t colour = 0; colour < 16; ++colour) {
            foreground[colour].append("\x1b[");
            foreground[colour].append(foregroundParameter(mode, colour));
            foreground[colour].append("m");
            background[colour].append("\x1b[");
            background[colour].append(backgroundParameter(mode, colour));
            background[colour].append("m");
        }
    }

    static const ColourTable& forMode(ColourMode mode) {
        static const ColourTable ansi16(ColourMode::Ansi16);
        static const ColourTable trueColour(ColourMode::TrueColour);
        return mode == ColourMode::TrueColour ? trueColour : ansi16;
    }
};

ScreenRenderer::ScreenRenderer(ColourMode mode, AmbiguousWidth width)
    : colours_(&ColourTable::forMode(mode)),
      width_(width),
      untouchedBlank_(makeCell(' ', START_ATTRIBUTE_GUESS)),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    setGlyphSet(GlyphSet::Unicode);
    invalidate();
}

void ScreenRenderer::invalidate() {
    shown_.fill(untouchedBlank_);
    sent_.fill(false);
    unsentCellsInRow_.fill(SCREEN_COLUMNS);
    clearedToDefault_ = false;
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = -1;
    visibility_ = CursorVisibility::Unknown;
}

void ScreenRenderer::render(const ScreenView& view, std::string& out) {
    end_ = buffer_.get();
    emit(SYNC_BEGIN);
    char* const afterSyncBegin = end_;

    adoptStartAttribute(view.startAttribute);
    hideBeforeDrawing_ = !view.cursor.has_value() && !home_;
    if (view.wholeScreenDefined && isBlankInStartColours(view)) {
        clearToDefaultColours();
    } else {
        for (int row = 0; row < SCREEN_ROWS; ++row)
            renderRow(view, row);
    }
    // The terminal's own text, the size notice and whatever follows the
    // program are ASCII again.
    setLineDrawing(false);
    placeCursor(view);

    const auto payload = static_cast<std::size_t>(end_ - afterSyncBegin);
    if (payload <= LARGEST_UNBRACKETED_UPDATE) {
        out.assign(afterSyncBegin, end_);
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

std::optional<int> ScreenRenderer::firstCellRunToDraw(const ScreenView& view, int length,
                                                      int lastColumn) const {
    if (view.wholeScreenDefined && isBlankInStartColours(view)) return std::nullopt;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        int run = 0;
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            run = willDraw(view, row * SCREEN_COLUMNS + column) ? run + 1 : 0;
            const int start = column - length + 1;
            if (run >= length && start <= lastColumn) return row * SCREEN_COLUMNS + start;
        }
    }
    return std::nullopt;
}

// The same test as renderRow's, before the update has adopted the view's
// starting colours.
bool ScreenRenderer::willDraw(const ScreenView& view, int index) const {
    if (!sent_[index]) {
        return view.wholeScreenDefined || view.cells[index] != makeCell(' ', view.startAttribute);
    }
    return view.cells[index] != shown_[index];
}

void ScreenRenderer::clearToDefaultColours() {
    if (clearedToDefault_) return;
    // The colours reset first, so the erase fills the screen in the terminal's own.
    emit(escapes::RESET_ATTRIBUTES);
    emit(escapes::ERASE_SCREEN);
    emit(escapes::CURSOR_HOME);
    // The blanks now on the terminal are in colours no attribute names, so
    // every cell counts as never sent.
    shown_.fill(untouchedBlank_);
    sent_.fill(false);
    unsentCellsInRow_.fill(SCREEN_COLUMNS);
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = 0;
    clearedToDefault_ = true;
}

// The hot loop of a big update: the checks for a move and a colour change
// stay inline, the rare work behind them does not.
void ScreenRenderer::renderRow(const ScreenView& view, int row) {
    const int first = row * SCREEN_COLUMNS;
    const ScreenCell* cells = view.cells.data() + first;
    const bool sendUnsent = view.wholeScreenDefined && unsentCellsInRow_[row] > 0;
    if (!sendUnsent &&
        std::memcmp(cells, shown_.data() + first, SCREEN_COLUMNS * sizeof(ScreenCell)) == 0) {
        return;
    }
    // A row that gets here has a cell to draw.
    if (hideBeforeDrawing_) hideCursorForDrawing();
    clearedToDefault_ = false;
    // Kept in registers across the loop; the rare calls below take and give
    // back the end of the update.
    char* end = end_;
    int cursorColumn = cursorRow_ == row ? cursorColumn_ : -2;
    int attribute = attribute_;
    const bool narrow = width_ == AmbiguousWidth::Narrow;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const int index = first + column;
        const ScreenCell cell = cells[column];
        if (cell == shown_[index] && (sent_[index] || !sendUnsent)) continue;

        if (column != cursorColumn) {
            end_ = end;
            moveTo(row, column);
            end = end_;
        }
        if (cellAttribute(cell) != attribute) {
            end_ = end;
            setColours(cellAttribute(cell));
            end = end_;
            attribute = cellAttribute(cell);
        }
        if (anyRunCapability_) {
            end_ = end;
            const int taken = drawRun(cells, row, column, sendUnsent);
            end = end_;
            if (taken > 0) {
                column += taken - 1;
                cursorColumn = cursorColumn_;
                continue;
            }
        }
        const std::uint8_t code = drawnAs_[cellCharacter(cell)];
        const Cp437Glyph& glyph = cp437Glyph(code);
        if (standIns_[code] || lineDrawing_) {
            end_ = end;
            writeNarrowGlyph(code);
            end = end_;
        } else {
            std::memcpy(end, glyph.utf8Bytes.data(), glyph.utf8Bytes.size());
            end += glyph.utf8Length;
        }
        shown_[index] = cell;
        if (!sent_[index]) --unsentCellsInRow_[row];
        sent_[index] = true;
        // A wide rendering moves the cursor two columns, and with autowrap off
        // the last column keeps it where it is: either way, the next cell is
        // placed anew.
        const bool columnKnown =
            (!glyph.ambiguousWidth || narrow || standIns_[code]) && column + 1 < SCREEN_COLUMNS;
        cursorColumn = columnKnown ? column + 1 : -1;
        cursorColumn_ = cursorColumn;
    }
    end_ = end;
}

void ScreenRenderer::setRunCapabilities(RunCapabilities capabilities) {
    runs_ = capabilities;
    anyRunCapability_ = runs_.repeat || runs_.eraseCharacters || runs_.eraseLine;
}

// The cells from `column` on that hold the same cell and are to be drawn.
int ScreenRenderer::sameCellsToDraw(const ScreenCell* cells, int row, int column,
                                    bool sendUnsent) const {
    const int first = row * SCREEN_COLUMNS;
    int end = column + 1;
    while (end < SCREEN_COLUMNS && cells[end] == cells[column] &&
           !(cells[end] == shown_[first + end] && (sent_[first + end] || !sendUnsent))) {
        ++end;
    }
    return end - column;
}

// Blanks from `column` to the end of the line, each either to be drawn or
// already shown as that blank: an erase to the end of the line touches no
// cell it should not.
bool ScreenRenderer::blanksToLineEnd(const ScreenCell* cells, int row, int column,
                                     bool sendUnsent) const {
    const int first = row * SCREEN_COLUMNS;
    for (int at = column; at < SCREEN_COLUMNS; ++at) {
        if (cells[at] != cells[column]) return false;
        // A cell never sent that needs no drawing is the user's: left alone.
        const bool toDraw =
            !(cells[at] == shown_[first + at] && (sent_[first + at] || !sendUnsent));
        if (!toDraw && !sent_[first + at]) return false;
    }
    return true;
}

void ScreenRenderer::markShown(const ScreenCell* cells, int row, int column, int count) {
    const int first = row * SCREEN_COLUMNS;
    for (int at = column; at < column + count; ++at) {
        shown_[first + at] = cells[at];
        if (!sent_[first + at]) --unsentCellsInRow_[row];
        sent_[first + at] = true;
    }
}

// Where the terminal offers it, a run of one cell goes as the glyph and a
// repeat, a run of blanks as an erase: whichever is shorter than the cells
// themselves. The cursor and colours are in place. Returns the cells drawn,
// 0 when the run is better sent cell by cell.
int ScreenRenderer::drawRun(const ScreenCell* cells, int row, int column, bool sendUnsent) {
    const std::uint8_t code = drawnAs_[cellCharacter(cells[column])];
    const Cp437Glyph& glyph = cp437Glyph(code);
    const bool blank = glyph.codePoint == U' ' && !lineDrawing_;
    if (blank && runs_.eraseLine && blanksToLineEnd(cells, row, column, sendUnsent)) {
        emit(ERASE_LINE);
        markShown(cells, row, column, SCREEN_COLUMNS - column);
        cursorColumn_ = column;
        return SCREEN_COLUMNS - column;
    }
    const int count = sameCellsToDraw(cells, row, column, sendUnsent);
    if (count < 2) return 0;
    const std::size_t plainBytes = static_cast<std::size_t>(count) * glyph.utf8Length;
    // The erase leaves the cursor where it was: the next cell needs a move.
    if (blank && runs_.eraseCharacters && countControlLength(count) + NEXT_MOVE < plainBytes) {
        emitCountControl(count, 'X');
        markShown(cells, row, column, count);
        cursorColumn_ = column;
        return count;
    }
    const bool widthKnown =
        !glyph.ambiguousWidth || width_ == AmbiguousWidth::Narrow || standIns_[code];
    const std::size_t glyphBytes = standIns_[code] ? 1 : glyph.utf8Length;
    if (runs_.repeat && widthKnown &&
        countControlLength(count - 1) < static_cast<std::size_t>(count - 1) * glyphBytes) {
        if (standIns_[code] || lineDrawing_) {
            writeNarrowGlyph(code);
        } else {
            emit(glyph.utf8());
        }
        emitCountControl(count - 1, 'b');
        markShown(cells, row, column, count);
        cursorColumn_ = column + count < SCREEN_COLUMNS ? column + count : -1;
        return count;
    }
    return 0;
}

std::size_t ScreenRenderer::countControlLength(int count) {
    return 3 + (count >= 10 ? 2 : 1);
}

void ScreenRenderer::emitCountControl(int count, char finalByte) {
    *end_++ = '\x1b';
    *end_++ = '[';
    if (count >= 10) *end_++ = static_cast<char>('0' + count / 10);
    *end_++ = static_cast<char>('0' + count % 10);
    *end_++ = finalByte;
}

// A stand-in, or any glyph while the line-drawing set is in: the set goes
// in and out only where a byte would mean something else.
void ScreenRenderer::writeNarrowGlyph(std::uint8_t code) {
    if (!standIns_[code]) {
        const Cp437Glyph& glyph = cp437Glyph(code);
        if (glyph.utf8Length > 1 || changedByLineDrawing(glyph.utf8Bytes[0])) setLineDrawing(false);
        emit(glyph.utf8());
        return;
    }
    const StandInByte standIn = standInBytes_[code];
    if (standIn.lineDrawing != StandInByte::LineDrawing::Either) {
        setLineDrawing(standIn.lineDrawing == StandInByte::LineDrawing::In);
    }
    *end_++ = standIn.byte;
}

void ScreenRenderer::setLineDrawing(bool on) {
    if (on == lineDrawing_) return;
    emit(on ? LINE_DRAWING_ON : LINE_DRAWING_OFF);
    lineDrawing_ = on;
}

void ScreenRenderer::setGlyphSet(GlyphSet set) {
    standIns_ = standInCodes(set);
    drawnAs_ = drawnCodes(set);
}

void ScreenRenderer::setEightBitCharacters(const EightBitCharacters& characters) {
    standInBytes_ = makeStandInBytes(characters);
}

// Built once, so that a cell drawn with its stand-in costs one look-up.
// Before a character of the terminal's 8-bit set the line-drawing set goes
// out, so that no terminal can read the byte through it.
ScreenRenderer::StandInBytes ScreenRenderer::makeStandInBytes(const EightBitCharacters& eightBit) {
    using LineDrawing = StandInByte::LineDrawing;
    StandInBytes bytes{};
    for (int code = 0; code < 256; ++code) {
        const StandIn standIn = standInFor(static_cast<std::uint8_t>(code));
        if (eightBit[code] >= 0xA0) {
            bytes[code] = {static_cast<char>(eightBit[code]), LineDrawing::Out};
        } else if (standIn.lineDrawing) {
            bytes[code] = {standIn.byte, LineDrawing::In};
        } else {
            const bool changed = changedByLineDrawing(standIn.byte);
            bytes[code] = {standIn.byte, changed ? LineDrawing::Out : LineDrawing::Either};
        }
    }
    return bytes;
}

void ScreenRenderer::hideCursorForDrawing() {
    setVisibility(CursorVisibility::Hidden);
    hideBeforeDrawing_ = false;
}

// The shortest of CUP, CHA, CUF, a backspace (BS) for one column back, and
// CUD or CUU to the same column or, after a backspace, to the one before;
// on the same row an absolute column is never longer than a whole position.
// The relative moves only from a cursor place known on the screen.
void ScreenRenderer::moveTo(int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    const Move* move = &MOVES.toCell[row * SCREEN_COLUMNS + column];
    const bool placeKnown = cursorColumn_ >= 0 && cursorColumn_ < SCREEN_COLUMNS &&
                            cursorRow_ >= 0 && cursorRow_ < SCREEN_ROWS;
    if (row == cursorRow_) {
        move = &MOVES.toColumn[column];
        const int jump = column - cursorColumn_;
        if (placeKnown && jump == -1) {
            *end_++ = '\b';
            cursorColumn_ = column;
            return;
        }
        if (placeKnown && jump > 0 && MOVES.forwardJump[jump].length < move->length) {
            move = &MOVES.forwardJump[jump];
        }
    } else if (placeKnown && (column == cursorColumn_ || column == cursorColumn_ - 1)) {
        const bool back = column != cursorColumn_;
        const int rows = row - cursorRow_;
        const Move& vertical = rows > 0 ? (back ? MOVES.backAndDown : MOVES.down)[rows]
                                        : (back ? MOVES.backAndUp : MOVES.up)[-rows];
        if (vertical.length < move->length) move = &vertical;
    }
    end_ = copyPrepared(end_, *move);
    cursorRow_ = row;
    cursorColumn_ = column;
}

// Only the half of the attribute that changed, both in one SGR if both did.
void ScreenRenderer::setColours(std::uint8_t attribute) {
    const auto current = static_cast<std::uint8_t>(attribute_);
    const bool foregroundStays =
        attribute_ >= 0 && foregroundOf(attribute) == foregroundOf(current);
    const bool backgroundStays =
        attribute_ >= 0 && backgroundOf(attribute) == backgroundOf(current);
    const ColourTable::Change& change =
        foregroundStays   ? colours_->background[backgroundOf(attribute)]
        : backgroundStays ? colours_->foreground[foregroundOf(attribute)]
                          : colours_->both[attribute];
    end_ = copyPrepared(end_, change);
    attribute_ = attribute;
}

void ScreenRenderer::placeCursor(const ScreenView& view) {
    if (!view.cursor.has_value()) {
        if (home_) returnHome();
        return;
    }
    if (view.cursor->onScreen()) {
        moveTo(view.cursor->row, view.cursor->column);
        setVisibility(CursorVisibility::Shown);
    } else {
        setVisibility(CursorVisibility::Hidden);
    }
}

// Where the terminal had its cursor, which may lie outside the program's
// screen: the cursor goes back there after drawing, in whatever visibility
// the terminal gave it.
void ScreenRenderer::returnHome() {
    if (cursorRow_ == home_->row && cursorColumn_ == home_->column) return;
    if (home_->onScreen()) {
        moveTo(home_->row, home_->column);
        return;
    }
    emit(escapes::cursorTo(home_->row, home_->column));
    cursorRow_ = home_->row;
    cursorColumn_ = home_->column;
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

}  // namespace tui::terminal
