/*
 * Puts text, filled areas, frames, titles and shadows into character cells, and converts text
 * between UTF-8 and code page 437. The drawing functions take text already in code page 437, one
 * byte to a cell, so UTF-8 has to pass through toCp437() or requireCp437() first. SavedCells
 * copies what a rectangle shows, and must be made before anything is drawn over it; restore() then
 * writes the copy back.
 */
#include <stdexcept>
#include <utility>

#include <tui/cp437.h>
#include <tui/ui/canvas.h>

namespace tui::ui {

namespace {

struct BoxCharacters {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr BoxCharacters DOUBLE_BOX{201, 187, 200, 188, 205, 186};
constexpr BoxCharacters SINGLE_BOX{218, 191, 192, 217, 196, 179};

void put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    writeCell(column, row, makeCell(character, attribute));
}

// The code point at the front of UTF-8 text, consuming it; none for bytes
// that are not UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> takeCodePoint(std::string_view& text) {
    // The text must not be empty, as front() does not check.
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    char32_t codePoint = lead;
    char32_t lowest = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07U, lowest = 0x10000;
    } else if (lead >= 0xE0) {
        length = 3, codePoint = lead & 0x0FU, lowest = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1FU, lowest = 0x80;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    // This return and the one for a bad continuation byte consume nothing, so a caller has to stop
    // at none; trying again would meet the same bytes for ever.
    if (length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0U) != 0x80U) return std::nullopt;
        // Each further byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives
        // 0xE9.
        codePoint = codePoint << 6 | (next & 0x3FU);
    }
    text.remove_prefix(length);
    // E0 80 AF would decode to 0x2F, far below the 0x800 where three-byte forms begin, and is
    // refused as overlong.
    if (codePoint < lowest || codePoint > 0x10FFFF) return std::nullopt;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return std::nullopt;
    return codePoint;
}

}  // namespace

void putText(Point at, std::string_view cp437, Colours colours, int width) {
    const std::uint8_t attribute = attributeOf(colours);
    // A negative width means one cell for each byte. Otherwise exactly that many cells are
    // written: "OK" in a width of 5 is followed by three blanks, and longer text is cut.
    const int cells = width < 0 ? static_cast<int>(cp437.size()) : width;
    for (int i = 0; i < cells; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::uint8_t character =
            index < cp437.size() ? static_cast<std::uint8_t>(cp437[index]) : ' ';
        put(at.column + i, at.row, character, attribute);
    }
}

void fill(const Rect& rect, std::uint8_t character, Colours colours) {
    const std::uint8_t attribute = attributeOf(colours);
    // bottom() and right() are the last row and column inside the rectangle, hence the <=.
    for (int row = rect.row; row <= rect.bottom(); ++row) {
        for (int column = rect.column; column <= rect.right(); ++column)
            put(column, row, character, attribute);
    }
}

void drawFrame(const Rect& rect, Colours colours, FrameStyle style) {
    const BoxCharacters& box = style == FrameStyle::Double ? DOUBLE_BOX : SINGLE_BOX;
    const std::uint8_t attribute = attributeOf(colours);
    for (int column = rect.column + 1; column < rect.right(); ++column) {
        put(column, rect.row, box.horizontal, attribute);
        put(column, rect.bottom(), box.horizontal, attribute);
    }
    for (int row = rect.row + 1; row < rect.bottom(); ++row) {
        put(rect.column, row, box.vertical, attribute);
        put(rect.right(), row, box.vertical, attribute);
    }
    put(rect.column, rect.row, box.topLeft, attribute);
    put(rect.right(), rect.row, box.topRight, attribute);
    put(rect.column, rect.bottom(), box.bottomLeft, attribute);
    put(rect.right(), rect.bottom(), box.bottomRight, attribute);
}

void drawTitle(const Rect& frame, std::string_view cp437, Colours colours) {
    if (cp437.empty()) return;
    // Two corners and a blank either side of the title take the 4 columns. In a frame 20 wide at
    // most 16 characters show; a title of 5 fills 7 cells and starts (20 - 7) / 2 = 6 columns in.
    const int room = frame.width - 4;
    if (room <= 0) return;
    const std::string_view shown = cp437.substr(0, static_cast<std::size_t>(room));
    std::string spaced(shown.size() + 2, ' ');
    spaced.replace(1, shown.size(), shown);
    const int length = static_cast<int>(spaced.size());
    putText({frame.column + (frame.width - length) / 2, frame.row}, spaced, colours);
}

// Changes attributes only, so the characters under the shadow stay. A 20 x 4 window at column 10,
// row 5 darkens columns 30 and 31 in rows 6 to 8, and columns 12 to 31 in row 9.
void drawShadow(const Rect& window, Colours colours) {
    const std::uint8_t attribute = attributeOf(colours);
    for (int row = window.row + 1; row <= window.bottom(); ++row) {
        writeAttribute(window.right() + 1, row, attribute);
        writeAttribute(window.right() + 2, row, attribute);
    }
    for (int column = window.column + 2; column <= window.right() + 2; ++column)
        writeAttribute(column, window.bottom() + 1, attribute);
}

// The area a window covers together with what drawShadow() touches: two columns to the right and
// one row below.
Rect withShadow(const Rect& window) {
    return {window.column, window.row, window.width + 2, window.height + 1};
}

// Only the rectangle's part on the screen is kept: there is nothing else to
// put back, and loops over the rest could run past INT_MAX.
SavedCells::SavedCells(const Rect& rect) : rect_(rect.intersection(SCREEN)) {
    cells_.reserve(static_cast<std::size_t>(rect_.width) * static_cast<std::size_t>(rect_.height));
    // Row by row from the left; restore() relies on this same order to match cells with positions.
    for (int row = rect_.row; row < rect_.row + rect_.height; ++row) {
        for (int column = rect_.column; column < rect_.column + rect_.width; ++column)
            cells_.push_back(readCell(column, row));
    }
}

// The source is left with an empty rectangle as well as no cells. Were its rectangle kept,
// restoring it would read past the end of the emptied vector.
SavedCells::SavedCells(SavedCells&& other) noexcept
    : rect_(std::exchange(other.rect_, Rect{})), cells_(std::move(other.cells_)) {
    other.cells_.clear();
}

SavedCells& SavedCells::operator=(SavedCells&& other) noexcept {
    // Without this test, assigning an object to itself would wipe its saved cells.
    if (this != &other) {
        rect_ = std::exchange(other.rect_, Rect{});
        cells_ = std::move(other.cells_);
        other.cells_.clear();
    }
    return *this;
}

void SavedCells::restore() const {
    auto cell = cells_.begin();
    for (int row = rect_.row; row < rect_.row + rect_.height; ++row) {
        for (int column = rect_.column; column < rect_.column + rect_.width; ++column)
            writeCell(column, row, *cell++);
    }
}

std::optional<std::string> toCp437(std::string_view utf8) {
    std::string cp437;
    cp437.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::optional<char32_t> codePoint = takeCodePoint(utf8);
        // One control character, such as a tab or line break, fails the whole text; no partly
        // converted string is returned.
        if (!codePoint || *codePoint < 0x20 || *codePoint == 0x7F) return std::nullopt;
        const std::optional<std::uint8_t> code = cp437FromUnicode(*codePoint);
        if (!code) return std::nullopt;
        cp437.push_back(static_cast<char>(*code));
    }
    return cp437;
}

// For text that must be showable: throws std::invalid_argument, with `what` naming the text's
// purpose in the message.
std::string requireCp437(std::string_view utf8, std::string_view what) {
    std::optional<std::string> cp437 = toCp437(utf8);
    if (!cp437) {
        throw std::invalid_argument(std::string(what) + " \"" + std::string(utf8) +
                                    "\" holds a character the screen cannot show");
    }
    return *std::move(cp437);
}

// The first text that cannot be converted throws, so a returned list matches the input entry for
// entry.
std::vector<std::string> requireCp437(const std::vector<std::string>& utf8, std::string_view what) {
    std::vector<std::string> cp437;
    cp437.reserve(utf8.size());
    for (const std::string& text : utf8)
        cp437.push_back(requireCp437(text, what));
    return cp437;
}

std::string toUtf8(std::string_view cp437) {
    return cp437ToUtf8(cp437);
}

}  // namespace tui::ui
