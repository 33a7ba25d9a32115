/*
 * Draws a one-cell-wide border straight onto the text screen and puts back what it covered. The
 * constructor sizes a save buffer from the rectangle, draw() fills it cell by cell while writing
 * the border, and erase() writes it back. Both go through the same border walk, whose order is the
 * only link between a buffer slot and its screen cell. The rest handles byte-sized rectangles with
 * inclusive edges and converts them to and from the screen model's rectangles.
 */
#include <algorithm>
#include <ostream>

#include <tui/classic/frame.h>

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {
namespace {

enum class BorderPart { TopLeft, BottomLeft, TopRight, BottomRight, Horizontal, Vertical };

struct BoxCharacters {
    std::uint8_t topLeft, bottomLeft, topRight, bottomRight, horizontal, vertical;

    std::uint8_t of(BorderPart part) const {
        switch (part) {
            case BorderPart::TopLeft:
                return topLeft;
            case BorderPart::BottomLeft:
                return bottomLeft;
            case BorderPart::TopRight:
                return topRight;
            case BorderPart::BottomRight:
                return bottomRight;
            case BorderPart::Horizontal:
                return horizontal;
            case BorderPart::Vertical:
                return vertical;
        }
        // Reached only by a value outside the enumerators.
        return horizontal;
    }
};

// The values follow the member order, in which both left corners come before the right ones.
constexpr BoxCharacters DOUBLE_LINE{201, 200, 187, 188, 205, 186};
constexpr BoxCharacters SINGLE_LINE{218, 192, 191, 217, 196, 179};

// A rectangle of a single column or row, or one with crossed edges, has no border.
bool hasBorder(const Rect& r) {
    return r.left < r.right && r.top < r.bottom;
}

// Must equal the number of visits below: for left 0, top 0, right 3, bottom 2 it gives 2 * (3 + 2)
// = 10, which is 4 corners, 4 edge cells of the two inner columns and 2 of the inner row.
std::size_t borderCellCount(const Rect& r) {
    return hasBorder(r) ? 2u * ((r.right - r.left) + (r.bottom - r.top)) : 0u;
}

// Visits the border cells in the order of the save buffer's slots: the four
// corners, then the top and bottom edge cell of each inner column, then the
// left and right edge cell of each inner row.
template <typename Visit>
void forEachBorderCell(const Rect& r, Visit visit) {
    visit(r.left, r.top, BorderPart::TopLeft);
    visit(r.left, r.bottom, BorderPart::BottomLeft);
    visit(r.right, r.top, BorderPart::TopRight);
    visit(r.right, r.bottom, BorderPart::BottomRight);
    // Starting one past the corner keeps any cell from being visited twice; a second visit would
    // save the border character just written.
    for (int column = r.left + 1; column < r.right; ++column) {
        visit(column, r.top, BorderPart::Horizontal);
        visit(column, r.bottom, BorderPart::Horizontal);
    }
    for (int row = r.top + 1; row < r.bottom; ++row) {
        visit(r.left, row, BorderPart::Vertical);
        visit(r.right, row, BorderPart::Vertical);
    }
}

}  // namespace

Rect::Rect(std::uint8_t l, std::uint8_t t, std::uint8_t r, std::uint8_t b) {
    set(l, t, r, b);
}

void Rect::set(std::uint8_t l, std::uint8_t t, std::uint8_t r, std::uint8_t b) {
    left = defaulted(l, 0);
    top = defaulted(t, 0);
    right = defaulted(r, 79);
    bottom = defaulted(b, 24);
}

// Adds byte-wise without defaults or clamping, so a left of 0 moved by -1 becomes 255.
void Rect::adjust(std::int8_t l, std::int8_t t, std::int8_t r, std::int8_t b) {
    left = static_cast<std::uint8_t>(left + l);
    top = static_cast<std::uint8_t>(top + t);
    right = static_cast<std::uint8_t>(right + r);
    bottom = static_cast<std::uint8_t>(bottom + b);
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "Rect{left " << int{rect.left} << ", top " << int{rect.top} << ", right "
         << int{rect.right} << ", bottom " << int{rect.bottom} << "}";
}

screen::Rect toScreenRect(const Rect& rect) {
    return {rect.left, rect.top, std::max(rect.width(), 0), std::max(rect.height(), 0)};
}

Rect classicRect(const screen::Rect& rect) {
    constexpr screen::Rect BYTE_RANGE{0, 0, 256, 256};
    const screen::Rect part = rect.intersection(BYTE_RANGE);
    Rect classic(0, 0, 0, 0);
    if (part.empty()) {
        // Left 1 beyond right 0 marks the result as empty, so hasBorder() rejects it.
        classic.left = classic.top = 1;
        return classic;
    }
    // Assigned directly, so these edges skip the default substitution in set().
    classic.left = static_cast<std::uint8_t>(part.column);
    classic.top = static_cast<std::uint8_t>(part.row);
    classic.right = static_cast<std::uint8_t>(part.right());
    classic.bottom = static_cast<std::uint8_t>(part.bottom());
    return classic;
}

Frame::Frame(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
             std::uint8_t foreground, std::uint8_t background, std::uint8_t style)
    : foreground_(defaulted(foreground, colour::Cyan)),
      background_(defaulted(background, colour::Black)),
      rect_(left, top, right, bottom),
      style_(defaulted(style, 0)) {
    // Sized from rect_, where defaulted edges are already resolved.
    saved_.assign(borderCellCount(rect_), 0);
}

void Frame::draw() {
    if (!hasBorder(rect_)) return;
    const std::uint8_t attribute = makeAttribute(foreground_, background_);
    const BoxCharacters& box = style_ == 0 ? DOUBLE_LINE : SINGLE_LINE;
    std::size_t slot = 0;
    forEachBorderCell(rect_, [&](int column, int row, BorderPart part) {
        if (slot >= saved_.size()) return;
        // The old cell must be read before it is overwritten. Drawing again without an erase()
        // between would save the frame's own characters.
        saved_[slot++] = readCell(column, row);
        writeCell(column, row, makeCell(box.of(part), attribute));
    });
}

// Needs an earlier draw(): until then the slots hold the constructor's zeros.
void Frame::erase() {
    if (!hasBorder(rect_)) return;
    std::size_t slot = 0;
    forEachBorderCell(rect_, [&](int column, int row, BorderPart) {
        if (slot >= saved_.size()) return;
        writeCell(column, row, saved_[slot++]);
    });
}

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
