#include "vt/screen_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <tui/cp437.h>
#include <tui/screen/classic_view.h>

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
using screen::Attributes;
using screen::Cell;
using screen::Point;
using screen::Size;
using screen::Style;
using screen::Surface;

constexpr std::uint8_t START_ATTRIBUTE_GUESS = 0x07;
constexpr Size CLASSIC_SIZE{SCREEN_COLUMNS, SCREEN_ROWS};

constexpr std::string_view ERASE_LINE = "\x1b[K";
// What a move to the cell after an erase of characters is taken to cost.
constexpr std::size_t NEXT_MOVE = 4;
constexpr std::string_view QUESTION_MARK = "?";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

std::size_t digitCount(int value) {
    if (value < 10) return 1;
    if (value < 100) return 2;
    std::size_t digits = 3;
    for (value /= 1000; value > 0; value /= 10)
        ++digits;
    return digits;
}

char* writeNumber(char* out, int value) {
    if (value < 10) {
        *out++ = static_cast<char>('0' + value);
        return out;
    }
    if (value < 100) {
        *out++ = static_cast<char>('0' + value / 10);
        *out++ = static_cast<char>('0' + value % 10);
        return out;
    }
    char digits[12];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (length > 0)
        *out++ = digits[--length];
    return out;
}

// Per cell at most one move (12 bytes), one colour change with attributes
// (60), a switch of the character set (3), a cluster (30) and a space, and a
// prepared copy may write a whole slot (40) past the end; generously rounded.
// Per update the bracket, the cursor's showing and a placement anywhere.
constexpr std::size_t WORST_CASE_CELL_BYTES = 128;
constexpr std::size_t WORST_CASE_FRAME_BYTES = 256;

// An escape sequence prepared ahead is copied as its whole slot: a few moves
// with no length to test, and the buffer has the room.
template <std::size_t SLOT>
char* copyPrepared(char* end, const FixedString<SLOT>& prepared) {
    std::memcpy(end, prepared.bytes.data(), SLOT);
    return end + prepared.length;
}

// The column moves (CHA) prepared once for the columns most screens have:
// the move after a glyph of unknown width is the commonest of all.
constexpr int PREPARED_COLUMNS = 999;
using ColumnMove = FixedString<8>;

std::array<ColumnMove, PREPARED_COLUMNS> makeColumnMoves() {
    std::array<ColumnMove, PREPARED_COLUMNS> moves{};
    for (int column = 0; column < PREPARED_COLUMNS; ++column) {
        moves[column].append("\x1b[");
        if (column > 0) moves[column].appendNumber(column + 1);
        moves[column].append("G");
    }
    return moves;
}

const std::array<ColumnMove, PREPARED_COLUMNS> COLUMN_MOVES = makeColumnMoves();

// CSI, the parameter unless it is 1 or less (then left out), the final byte.
std::size_t controlLength(int parameter) {
    return 3 + (parameter > 1 ? digitCount(parameter) : 0);
}

char* writeControl(char* out, int parameter, char finalByte) {
    *out++ = '\x1b';
    *out++ = '[';
    if (parameter > 1) out = writeNumber(out, parameter);
    *out++ = finalByte;
    return out;
}

// The first code point of a cell's text and how many bytes it takes.
char32_t firstCodePoint(std::string_view text, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, text.size());
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at)
        codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at]) & 0x3F);
    return codePoint;
}

// The wide characters a terminal has long drawn two columns wide: the CJK
// letters, syllables and symbols from U+2E80 up, the Hangul jamo, and the
// ideographs of the planes above the emoji.
bool isCjk(char32_t codePoint) {
    return (codePoint >= 0x1100 && codePoint <= 0x115F) ||
           (codePoint >= 0x2E80 && codePoint < 0x1F000) || codePoint >= 0x20000;
}

bool isEmoji(char32_t codePoint) {
    return codePoint >= 0x1F000 && codePoint < 0x20000;
}

// An erase fills with the background colour alone: it stands for blanks
// only where they show nothing else.
bool erasable(const Style& style) {
    return !has(style.attributes, Attributes::Underline) &&
           !has(style.attributes, Attributes::Reverse);
}

struct AttributeCodes {
    Attributes attribute;
    const char* on;
    const char* off;
};
constexpr AttributeCodes ATTRIBUTE_CODES[] = {
    {Attributes::Bold, "1", "22"},
    {Attributes::Italic, "3", "23"},
    {Attributes::Underline, "4", "24"},
    {Attributes::Reverse, "7", "27"},
};

// Every code page 437 character lies below U+2600: the code of each code
// point up to there, or -1, for a look-up per cell that costs one read.
constexpr char32_t CP437_CODE_POINT_LIMIT = 0x2600;
using Cp437Codes = std::array<std::int16_t, CP437_CODE_POINT_LIMIT>;

Cp437Codes makeCp437Codes() {
    Cp437Codes codes;
    codes.fill(-1);
    for (int code = 255; code >= 0; --code) {
        const char32_t codePoint = cp437Glyph(static_cast<std::uint8_t>(code)).codePoint;
        // The space is 32, never 0.
        if (codePoint < CP437_CODE_POINT_LIMIT && code != 0) {
            codes[codePoint] = static_cast<std::int16_t>(code);
        }
    }
    return codes;
}

std::optional<std::uint8_t> cp437CodeOf(char32_t codePoint) {
    static const Cp437Codes codes = makeCp437Codes();
    if (codePoint >= CP437_CODE_POINT_LIMIT || codes[codePoint] < 0) return std::nullopt;
    return static_cast<std::uint8_t>(codes[codePoint]);
}

// The code page 437 code a cell shows: its one byte (0 for code 0), or the
// code of its one character; none for any other cell.
std::optional<std::uint8_t> classicCodeOf(const Cell& cell) {
    const std::string_view text = cell.text();
    if (text.size() == 1) return static_cast<std::uint8_t>(text[0]);
    if (text.empty() || cell.isWide()) return std::nullopt;
    std::size_t length = 0;
    const char32_t codePoint = firstCodePoint(text, length);
    if (length != text.size()) return std::nullopt;
    return cp437CodeOf(codePoint);
}

// Equal cells are equal byte for byte, which a row compares at the speed of
// memory; cells that differ so are compared as cells.
bool sameCell(const Cell& a, const Cell& b) {
    return std::memcmp(&a, &b, sizeof(Cell)) == 0 || a == b;
}
bool sameCell(ScreenCell a, ScreenCell b) {
    return a == b;
}

bool sameCells(const Cell* a, const Cell* b, std::size_t count) {
    if (std::memcmp(a, b, count * sizeof(Cell)) == 0) return true;
    return std::equal(a, a + count, b);
}
bool sameCells(const ScreenCell* a, const ScreenCell* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(ScreenCell)) == 0;
}

bool isWide(const Cell& cell) {
    return cell.isWide();
}
bool isWide(ScreenCell) {
    return false;
}

bool isContinuationOf(const Cell* cells, int column) {
    return cells[column].isContinuation() && column > 0 && cells[column - 1].isWide();
}
bool isContinuationOf(const ScreenCell*, int) {
    return false;
}

bool isPlainColour(screen::Colour colour) {
    return colour.kind() == screen::Colour::Kind::Default ||
           colour.kind() == screen::Colour::Kind::Sixteen;
}

}  // namespace

// Every colour change of the sixteen without attributes, built once per mode:
// both halves for each attribute byte, or one half alone. Two 24-bit colours
// make the longest, 36 bytes.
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

ScreenRenderer::Glyph::Glyph(std::string_view text, LineDrawing drawing, bool known)
    : length(static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255))),
      lineDrawing(drawing),
      widthKnown(known) {
    if (text.size() <= SHORT) {
        std::copy(text.begin(), text.end(), shortBytes.begin());
    } else {
        longBytes = text;
    }
}

ScreenRenderer::ScreenRenderer(ColourMode mode, AmbiguousWidth width)
    : mode_(mode),
      colours_(&ColourTable::forMode(mode)),
      width_(width),
      untouchedBlank_(screen::classicCell(makeCell(' ', START_ATTRIBUTE_GUESS))),
      untouchedClassicBlank_(makeCell(' ', START_ATTRIBUTE_GUESS)) {
    for (int value = 0; value < 256; ++value)
        classicStyles_[value] = screen::classicStyle(static_cast<std::uint8_t>(value));
    setGlyphSet(GlyphSet::Unicode);
    resizeTo(CLASSIC_SIZE);
    invalidate();
}

void ScreenRenderer::setColourMode(ColourMode mode) {
    mode_ = mode;
    conversions_.fill(Conversion{});
    colours_ = &ColourTable::forMode(mode);
}

void ScreenRenderer::resizeTo(Size size) {
    size_ = size;
    const auto cells = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    const std::size_t needed = cells * WORST_CASE_CELL_BYTES + WORST_CASE_FRAME_BYTES;
    if (needed > bufferSize_) {
        // Left uninitialised: only what an update writes is ever touched.
        buffer_.reset(new char[needed]);
        bufferSize_ = needed;
    }
    shown_.assign(cells, untouchedBlank_);
    classicShown_.assign(cells, untouchedClassicBlank_);
    sent_.assign(cells, 0);
    unsentCellsInRow_.assign(static_cast<std::size_t>(size.height), size.width);
    clearedToDefault_ = false;
    cursorRow_ = cursorColumn_ = -1;
}

void ScreenRenderer::forgetEveryCell() {
    std::fill(shown_.begin(), shown_.end(), untouchedBlank_);
    std::fill(classicShown_.begin(), classicShown_.end(), untouchedClassicBlank_);
    std::fill(sent_.begin(), sent_.end(), 0);
    std::fill(unsentCellsInRow_.begin(), unsentCellsInRow_.end(), size_.width);
}

void ScreenRenderer::invalidate() {
    forgetEveryCell();
    clearedToDefault_ = false;
    style_.reset();
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = -1;
    visibility_ = CursorVisibility::Unknown;
}

void ScreenRenderer::forgetCells(const screen::Rect& cells) {
    const screen::Rect part = cells.intersection({0, 0, size_.width, size_.height});
    for (int row = part.row; row < part.row + part.height; ++row) {
        for (int column = part.column; column < part.column + part.width; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * size_.width + column;
            if (sent_[index] != 0) ++unsentCellsInRow_[row];
            sent_[index] = 0;
            shown_[index] = untouchedBlank_;
            classicShown_[index] = untouchedClassicBlank_;
        }
    }
    forgetCursorPlace();
}

void ScreenRenderer::assumeErased(Size size) {
    resizeTo(size);
    std::fill(shown_.begin(), shown_.end(), Cell{});
    std::fill(sent_.begin(), sent_.end(), 1);
    std::fill(unsentCellsInRow_.begin(), unsentCellsInRow_.end(), 0);
    showingClassic_ = false;
    style_ = Style{};
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = 0;
}

void ScreenRenderer::render(const ScreenView& view, std::string& out) {
    if (size_ != CLASSIC_SIZE) resizeTo(CLASSIC_SIZE);
    // A renderer that drew a surface before knows the cells only as cells.
    if (!showingClassic_) forgetEveryCell();
    showingClassic_ = true;
    adoptStartAttribute(view.startAttribute);
    std::optional<Point> cursor;
    if (view.cursor) cursor = Point{view.cursor->column, view.cursor->row};
    const bool blank = view.wholeScreenDefined && isBlankInStartColours(view);
    renderFrame(Frame<ScreenCell>{view.cells.data(), cursor, view.wholeScreenDefined, blank}, out);
}

void ScreenRenderer::render(const Surface& surface, std::optional<Point> cursor, std::string& out) {
    if (surface.size() != size_) resizeTo(surface.size());
    if (showingClassic_) forgetEveryCell();
    showingClassic_ = false;
    if (size_.width <= 0 || size_.height <= 0) {
        out.clear();
        return;
    }
    // No cursor is the cursor placed off the screen: hidden.
    renderFrame(Frame<Cell>{surface.row(0).data(), cursor.value_or(Point{-1, -1}), true, false},
                out);
}

template <typename CellType>
void ScreenRenderer::renderFrame(const Frame<CellType>& frame, std::string& out) {
    end_ = buffer_.get();
    emit(SYNC_BEGIN);
    char* const afterSyncBegin = end_;
    hideBeforeDrawing_ = !frame.cursor.has_value() && !home_;
    if (frame.blankInStartColours) {
        clearToDefaultColours();
    } else {
        for (int row = 0; row < size_.height; ++row)
            renderRow(frame, row);
    }
    // The terminal's own text, the size notice and whatever follows the
    // program are ASCII again.
    setLineDrawing(false);
    placeCursor(frame.cursor);
    if (static_cast<std::size_t>(end_ - afterSyncBegin) <= LARGEST_UNBRACKETED_UPDATE) {
        out.assign(afterSyncBegin, end_);
        return;
    }
    emit(SYNC_END);
    out.assign(buffer_.get(), end_);
}

// The console's final clearScreen leaves the array blank in its starting
// colours; the user would rather get back the terminal's own colours.
bool ScreenRenderer::isBlankInStartColours(const ScreenView& view) const {
    const ScreenCell blank = makeCell(' ', view.startAttribute);
    return std::all_of(view.cells.begin(), view.cells.end(),
                       [blank](ScreenCell cell) { return cell == blank; });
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
    const auto at = static_cast<std::size_t>(index);
    if (!showingClassic_ || size_ != CLASSIC_SIZE || sent_[at] == 0) {
        return view.wholeScreenDefined || view.cells[index] != makeCell(' ', view.startAttribute);
    }
    return view.cells[index] != classicShown_[at];
}

void ScreenRenderer::clearToDefaultColours() {
    if (clearedToDefault_) return;
    // The colours reset first, so the erase fills the screen in the terminal's own.
    emit(escapes::RESET_ATTRIBUTES);
    emit(escapes::ERASE_SCREEN);
    emit(escapes::CURSOR_HOME);
    // The blanks now on the terminal are in colours no attribute names, so
    // every cell counts as never sent.
    forgetEveryCell();
    style_.reset();
    attribute_ = -1;
    cursorRow_ = cursorColumn_ = 0;
    clearedToDefault_ = true;
}

template <typename CellType>
bool ScreenRenderer::toDraw(const CellType* cells, std::size_t first, int column,
                            bool sendUnsent) const {
    const CellType* shown = shownCells(CellType{});
    const auto differs = [&](int at) {
        const std::size_t index = first + static_cast<std::size_t>(at);
        return !(sameCell(cells[at], shown[index]) && (sent_[index] != 0 || !sendUnsent));
    };
    if (differs(column)) return true;
    return isWide(cells[column]) && column + 1 < size_.width && differs(column + 1);
}

template <typename CellType>
void ScreenRenderer::renderRow(const Frame<CellType>& frame, int row) {
    const int width = size_.width;
    const std::size_t first = static_cast<std::size_t>(row) * width;
    const CellType* cells = frame.cells + first;
    const bool sendUnsent = frame.wholeScreenDefined && unsentCellsInRow_[row] > 0;
    if (!sendUnsent &&
        sameCells(cells, shownCells(CellType{}) + first, static_cast<std::size_t>(width))) {
        return;
    }
    for (int column = 0; column < width; ++column) {
        const CellType& cell = cells[column];
        // The right half of a wide character goes with it.
        if (isContinuationOf(cells, column)) continue;
        if (!toDraw(cells, first, column, sendUnsent)) continue;
        if (hideBeforeDrawing_) hideCursorForDrawing();
        clearedToDefault_ = false;
        if (row == cursorRow_ && cursorColumn_ < 0 && column < PREPARED_COLUMNS) {
            // After a glyph of unknown width: the commonest move of all.
            end_ = copyPrepared(end_, COLUMN_MOVES[column]);
            cursorColumn_ = column;
        } else if (column != cursorColumn_ || row != cursorRow_) {
            moveTo(row, column);
        }
        if constexpr (std::is_same_v<CellType, ScreenCell>) {
            if (cellAttribute(cell) != attribute_) setColours(cellAttribute(cell));
        } else if (!style_ || !(cell.style() == *style_)) {
            const Style style = styleForMode(cell.style());
            if (!style_ || style != *style_) setStyle(style);
        }
        const bool wide = isWide(cell) && column + 1 < width;
        if (anyRunCapability_ && !wide) {
            const int taken = drawRun(cells, row, column, sendUnsent);
            if (taken > 0) {
                column += taken - 1;
                continue;
            }
        }
        const Glyph& glyph = glyphOf(cell);
        writeGlyph(glyph);
        const int cellWidth = wide ? 2 : 1;
        markShown(cells, row, column, cellWidth);
        // With autowrap off the last column keeps the cursor where it is:
        // the next cell is placed anew, as after a glyph of unknown width.
        cursorColumn_ = glyph.widthKnown && column + cellWidth < width ? column + cellWidth : -1;
        column += cellWidth - 1;
    }
}

Style ScreenRenderer::styleForMode(const Style& style) const {
    if (isPlainColour(style.foreground) && isPlainColour(style.background)) return style;
    return Style{colourForTerminal(style.foreground), colourForTerminal(style.background),
                 style.attributes};
}

screen::Colour ScreenRenderer::colourForTerminal(screen::Colour colour) const {
    const bool itself =
        isPlainColour(colour) || mode_ == ColourMode::TrueColour ||
        (mode_ == ColourMode::Palette256 && colour.kind() == screen::Colour::Kind::Palette);
    if (itself) return colour;
    const std::size_t slot = (colour.red() * 961U + colour.green() * 31U + colour.blue() +
                              static_cast<unsigned>(colour.kind()) * 29791U) %
                             conversions_.size();
    Conversion& conversion = conversions_[slot];
    if (!conversion.known || !(conversion.from == colour)) {
        conversion = Conversion{colour, colourForMode(mode_, colour), true};
    }
    return conversion.to;
}

std::optional<std::uint8_t> ScreenRenderer::codeOf(const Cell& cell) const {
    return classicCodeOf(cell);
}

ScreenRenderer::Glyph ScreenRenderer::glyphOf(const Cell& cell) const {
    const std::string_view text = cell.text();
    if (text.empty()) return classicGlyphs_[' '];
    if (text.size() == 1) return classicGlyphs_[static_cast<std::uint8_t>(text[0])];
    std::size_t length = 0;
    const char32_t codePoint = firstCodePoint(text, length);
    const bool single = length == text.size();
    if (single && !cell.isWide()) {
        if (const std::optional<std::uint8_t> code = cp437CodeOf(codePoint)) {
            return classicGlyphs_[*code];
        }
    }
    if (glyphSet_ == GlyphSet::Ascii) return eightBitGlyph(cell, codePoint, single);
    if (glyphSet_ == GlyphSet::AmbiguousNarrow && text == REPLACEMENT) return Glyph(QUESTION_MARK);
    Glyph glyph(text, Glyph::LineDrawing::Out);
    if (!single) {
        glyph.widthKnown = false;
    } else if (cell.isWide()) {
        glyph.widthKnown = wideWidthKnown(codePoint, glyph.fill);
    } else {
        glyph.widthKnown = width_ == AmbiguousWidth::Narrow && glyphSet_ == GlyphSet::Unicode;
    }
    return glyph;
}

void ScreenRenderer::prepareClassicGlyphs() {
    for (int code = 0; code < 256; ++code)
        classicGlyphs_[code] = makeClassicGlyph(static_cast<std::uint8_t>(code));
}

// A code page 437 glyph, its stand-in or the narrow glyph that takes its
// place: the line-drawing set goes in and out only where a byte would mean
// something else.
ScreenRenderer::Glyph ScreenRenderer::makeClassicGlyph(std::uint8_t code) const {
    const std::uint8_t drawn = drawnAs_[code];
    if (standIns_[drawn]) {
        const StandInByte& standIn = standInBytes_[drawn];
        return Glyph(std::string_view(&standIn.byte, 1), standIn.lineDrawing);
    }
    const Cp437Glyph& glyph = cp437Glyph(drawn);
    const bool changed = glyph.utf8Length > 1 || changedByLineDrawing(glyph.utf8Bytes[0]);
    return Glyph(glyph.utf8(), changed ? Glyph::LineDrawing::Out : Glyph::LineDrawing::Either,
                 !glyph.ambiguousWidth || width_ == AmbiguousWidth::Narrow);
}

// A character of the terminal's 8-bit set as its byte, anything else as '?'.
ScreenRenderer::Glyph ScreenRenderer::eightBitGlyph(const Cell& cell, char32_t codePoint,
                                                    bool single) const {
    if (single && !cell.isWide()) {
        const auto found = std::lower_bound(eightBitBytes_.begin(), eightBitBytes_.end(), codePoint,
                                            [](const std::pair<char32_t, char>& entry,
                                               char32_t wanted) { return entry.first < wanted; });
        if (found != eightBitBytes_.end() && found->first == codePoint) {
            return Glyph(std::string_view(&found->second, 1), Glyph::LineDrawing::Out);
        }
    }
    Glyph glyph(QUESTION_MARK);
    glyph.fill = cell.isWide();
    return glyph;
}

bool ScreenRenderer::wideWidthKnown(char32_t codePoint, bool& fill) const {
    const int width = isEmoji(codePoint) ? wideWidths_.emoji
                      : isCjk(codePoint) ? wideWidths_.cjk
                                         : 0;
    fill = width == 1;
    return width != 0;
}

void ScreenRenderer::writeGlyph(const Glyph& glyph) {
    if (glyph.lineDrawing != Glyph::LineDrawing::Either &&
        (glyph.lineDrawing == Glyph::LineDrawing::In) != lineDrawing_) {
        setLineDrawing(glyph.lineDrawing == Glyph::LineDrawing::In);
    }
    if (glyph.length <= Glyph::SHORT) {
        std::memcpy(end_, glyph.shortBytes.data(), Glyph::SHORT);
        end_ += glyph.length;
    } else {
        emit(glyph.longBytes);
    }
    if (glyph.fill) *end_++ = ' ';
}

void ScreenRenderer::setRunCapabilities(RunCapabilities capabilities) {
    runs_ = capabilities;
    anyRunCapability_ = runs_.repeat || runs_.eraseCharacters || runs_.eraseLine;
}

// The cells from `column` on that hold the same cell and are to be drawn.
template <typename CellType>
int ScreenRenderer::sameCellsToDraw(const CellType* cells, int row, int column,
                                    bool sendUnsent) const {
    const std::size_t first = static_cast<std::size_t>(row) * size_.width;
    int end = column + 1;
    while (end < size_.width && sameCell(cells[end], cells[column]) &&
           toDraw(cells, first, end, sendUnsent)) {
        ++end;
    }
    return end - column;
}

// Blanks from `column` to the end of the line, each either to be drawn or
// already shown as that blank: an erase to the end of the line touches no
// cell it should not.
template <typename CellType>
bool ScreenRenderer::blanksToLineEnd(const CellType* cells, int row, int column,
                                     bool sendUnsent) const {
    const std::size_t first = static_cast<std::size_t>(row) * size_.width;
    for (int at = column; at < size_.width; ++at) {
        if (!sameCell(cells[at], cells[column])) return false;
        // A cell never sent that needs no drawing is the user's: left alone.
        if (!toDraw(cells, first, at, sendUnsent) && sent_[first + at] == 0) return false;
    }
    return true;
}

template <typename CellType>
void ScreenRenderer::markShown(const CellType* cells, int row, int column, int count) {
    const std::size_t first = static_cast<std::size_t>(row) * size_.width;
    CellType* shown = shownCells(CellType{});
    for (int at = column; at < column + count; ++at) {
        shown[first + at] = cells[at];
        if (sent_[first + at] == 0) --unsentCellsInRow_[row];
        sent_[first + at] = 1;
    }
}

// Where the terminal offers it, a run of one cell goes as the glyph and a
// repeat, a run of blanks as an erase: whichever is shorter than the cells
// themselves. Only for the cells of one code page 437 glyph, which are one
// code point each. The cursor and colours are in place. Returns the cells
// drawn, 0 when the run is better sent cell by cell.
template <typename CellType>
int ScreenRenderer::drawRun(const CellType* cells, int row, int column, bool sendUnsent) {
    const std::optional<std::uint8_t> code = codeOf(cells[column]);
    if (!code) return 0;
    const Glyph& glyph = classicGlyphs_[*code];
    const bool blank = cp437Glyph(drawnAs_[*code]).codePoint == U' ' && !lineDrawing_ &&
                       erasable(styleOf(cells[column]));
    if (blank && runs_.eraseLine && blanksToLineEnd(cells, row, column, sendUnsent)) {
        emit(ERASE_LINE);
        markShown(cells, row, column, size_.width - column);
        cursorColumn_ = column;
        return size_.width - column;
    }
    const int count = sameCellsToDraw(cells, row, column, sendUnsent);
    if (count < 2) return 0;
    // The erase leaves the cursor where it was: the next cell needs a move.
    if (blank && runs_.eraseCharacters &&
        controlLength(count) + NEXT_MOVE < static_cast<std::size_t>(count)) {
        emitCountControl(count, 'X');
        markShown(cells, row, column, count);
        cursorColumn_ = column;
        return count;
    }
    if (runs_.repeat && glyph.widthKnown &&
        controlLength(count - 1) < static_cast<std::size_t>(count - 1) * glyph.length) {
        writeGlyph(glyph);
        emitCountControl(count - 1, 'b');
        markShown(cells, row, column, count);
        cursorColumn_ = column + count < size_.width ? column + count : -1;
        return count;
    }
    return 0;
}

void ScreenRenderer::emitCountControl(int count, char finalByte) {
    *end_++ = '\x1b';
    *end_++ = '[';
    end_ = writeNumber(end_, count);
    *end_++ = finalByte;
}

void ScreenRenderer::setLineDrawing(bool on) {
    if (on == lineDrawing_) return;
    emit(on ? LINE_DRAWING_ON : LINE_DRAWING_OFF);
    lineDrawing_ = on;
}

void ScreenRenderer::setGlyphSet(GlyphSet set) {
    glyphSet_ = set;
    standIns_ = standInCodes(set);
    drawnAs_ = drawnCodes(set);
    prepareClassicGlyphs();
}

void ScreenRenderer::setEightBitCharacters(const EightBitCharacters& characters) {
    standInBytes_ = makeStandInBytes(characters);
    prepareClassicGlyphs();
}

void ScreenRenderer::setEightBitSet(const EightBitSet& set) {
    eightBitBytes_.clear();
    for (std::size_t at = 0; at < set.size(); ++at) {
        if (set[at] != 0) {
            eightBitBytes_.emplace_back(set[at], static_cast<char>(EIGHT_BIT_SET_FIRST + at));
        }
    }
    std::sort(eightBitBytes_.begin(), eightBitBytes_.end());
}

// Built once, so that a cell drawn with its stand-in costs one look-up.
// Before a character of the terminal's 8-bit set the line-drawing set goes
// out, so that no terminal can read the byte through it.
ScreenRenderer::StandInBytes ScreenRenderer::makeStandInBytes(const EightBitCharacters& eightBit) {
    using LineDrawing = Glyph::LineDrawing;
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

bool ScreenRenderer::onScreen(int column, int row) const {
    return column >= 0 && column < size_.width && row >= 0 && row < size_.height;
}

// The shortest of CUP, CHA, CUF, a backspace (BS) for one column back, and
// CUD or CUU to the same column or, after a backspace, to the one before;
// on the same row an absolute column is never longer than a whole position.
// Every parameter of 1 is left out: "\e[H", "\e[5H", "\e[;5H", "\e[G", "\e[C".
// The relative moves only from a cursor place known on the screen.
void ScreenRenderer::moveTo(int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    const bool placeKnown = onScreen(cursorColumn_, cursorRow_);
    const int from = cursorColumn_;
    const int fromRow = cursorRow_;
    cursorRow_ = row;
    cursorColumn_ = column;
    if (row == fromRow) {
        const int jump = column - from;
        if (placeKnown && jump == -1) {
            *end_++ = '\b';
        } else if (placeKnown && jump > 0 && controlLength(jump) < controlLength(column + 1)) {
            end_ = writeControl(end_, jump, 'C');
        } else if (column < PREPARED_COLUMNS) {
            end_ = copyPrepared(end_, COLUMN_MOVES[column]);
        } else {
            end_ = writeControl(end_, column + 1, 'G');
        }
        return;
    }
    if (placeKnown && (column == from || column == from - 1)) {
        const bool back = column != from;
        const int rows = std::abs(row - fromRow);
        const std::size_t positionLength =
            3 + (row > 0 ? digitCount(row + 1) : 0) + (column > 0 ? 1 + digitCount(column + 1) : 0);
        if ((back ? 1 : 0) + controlLength(rows) < positionLength) {
            if (back) *end_++ = '\b';
            end_ = writeControl(end_, rows, row > fromRow ? 'B' : 'A');
            return;
        }
    }
    *end_++ = '\x1b';
    *end_++ = '[';
    if (row > 0) end_ = writeNumber(end_, row + 1);
    if (column > 0) {
        *end_++ = ';';
        end_ = writeNumber(end_, column + 1);
    }
    *end_++ = 'H';
}

// Only what changed: the attributes turned off and on, the foreground, the
// background, in one SGR. Where the terminal's state is unknown both colours
// go, and the attributes are taken to be off.
void ScreenRenderer::setStyle(const Style& style) {
    char*& out = end_;
    *out++ = '\x1b';
    *out++ = '[';
    bool first = true;
    const auto separate = [&] {
        if (!first) *out++ = ';';
        first = false;
    };
    if (!style_ && style.attributes != Attributes::None) {
        separate();
        *out++ = '0';
    }
    const Attributes before = style_ ? style_->attributes : Attributes::None;
    for (const AttributeCodes& codes : ATTRIBUTE_CODES) {
        const bool had = has(before, codes.attribute);
        const bool wanted = has(style.attributes, codes.attribute);
        if (had == wanted) continue;
        separate();
        emit(wanted ? codes.on : codes.off);
    }
    if (!style_ || style.foreground != style_->foreground) {
        separate();
        out = writeForegroundParameter(out, mode_, style.foreground);
    }
    if (!style_ || style.background != style_->background) {
        separate();
        out = writeBackgroundParameter(out, mode_, style.background);
    }
    *out++ = 'm';
    style_ = style;
    attribute_ = -1;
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
    style_ = classicStyles_[attribute];
}

void ScreenRenderer::placeCursor(std::optional<Point> cursor) {
    if (!cursor.has_value()) {
        if (home_) returnHome();
        return;
    }
    if (onScreen(cursor->column, cursor->row)) {
        moveTo(cursor->row, cursor->column);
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
    if (onScreen(home_->column, home_->row)) {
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
    if (blank == untouchedClassicBlank_) return;
    for (std::size_t index = 0; index < classicShown_.size(); ++index) {
        if (sent_[index] == 0) classicShown_[index] = blank;
    }
    untouchedClassicBlank_ = blank;
    untouchedBlank_ = screen::classicCell(blank);
}

}  // namespace tui::terminal
