// The expected pictures of windows, buttons and dialogs, drawn over a starting
// screen, and a comparison that names the first cell that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include <tui/console.h>
#include <tui/frame.h>

namespace tui::testing {

class DialogPicture {
  public:
    explicit DialogPicture(const ScreenArray& start) : cells_(start) {}

    // A framed window: the box on the border of the rectangle, the interior
    // filled with one character.
    DialogPicture& window(Rect r, std::uint8_t frameAttribute, std::uint8_t fill,
                          std::uint8_t fillAttribute, bool singleLine = false) {
        for (int row = r.top + 1; row < r.bottom; ++row) {
            for (int column = r.left + 1; column < r.right; ++column) {
                put(column, row, fill, fillAttribute);
            }
        }
        return frame(r, frameAttribute, singleLine);
    }

    // Only the box on the border of the rectangle.
    DialogPicture& frame(Rect r, std::uint8_t attribute, bool singleLine) {
        const std::uint8_t horizontal = singleLine ? 196 : 205;
        const std::uint8_t vertical = singleLine ? 179 : 186;
        for (int column = r.left + 1; column < r.right; ++column) {
            put(column, r.top, horizontal, attribute);
            put(column, r.bottom, horizontal, attribute);
        }
        for (int row = r.top + 1; row < r.bottom; ++row) {
            put(r.left, row, vertical, attribute);
            put(r.right, row, vertical, attribute);
        }
        put(r.left, r.top, singleLine ? 218 : 201, attribute);
        put(r.right, r.top, singleLine ? 191 : 187, attribute);
        put(r.left, r.bottom, singleLine ? 192 : 200, attribute);
        put(r.right, r.bottom, singleLine ? 217 : 188, attribute);
        return *this;
    }

    // The default drop shadow of a window: dark gray on black two columns
    // right of it and one row below, characters kept.
    DialogPicture& shadow(Rect window) {
        recolour(window.right + 1, window.top + 1, window.right + 2, window.bottom);
        recolour(window.left + 2, window.bottom + 1, window.right + 2, window.bottom + 1);
        return *this;
    }

    // Text in consecutive cells, running on into the next row past column 79.
    DialogPicture& text(int column, int row, std::string_view text, std::uint8_t attribute) {
        int index = row * SCREEN_COLUMNS + column;
        for (const char c : text) {
            if (index < SCREEN_CELLS) {
                cells_[index++] = makeCell(static_cast<std::uint8_t>(c), attribute);
            }
        }
        return *this;
    }

    // A button with its window's top-left corner at (x, y).
    DialogPicture& button(int x, int y, std::string_view label, std::uint8_t labelAttribute,
                          std::uint8_t frameAttribute) {
        const int right = x + static_cast<int>(label.size()) + 3;
        window(Rect(x, y, right, y + 2), frameAttribute, ' ', labelAttribute, true);
        return text(x + 2, y + 1, label, labelAttribute);
    }

    const ScreenArray& cells() const { return cells_; }

  private:
    void recolour(int left, int top, int right, int bottom) {
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                if (column < SCREEN_COLUMNS && row < SCREEN_ROWS) {
                    ScreenCell& cell = cells_[row * SCREEN_COLUMNS + column];
                    cell = makeCell(cellCharacter(cell), 0x08);
                }
            }
        }
    }
    void put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
        if (column < SCREEN_COLUMNS && row < SCREEN_ROWS) {
            cells_[row * SCREEN_COLUMNS + column] = makeCell(character, attribute);
        }
    }

    ScreenArray cells_;
};

// Compares two screens and names the first cell that differs.
inline ::testing::AssertionResult sameScreen(const ScreenArray& actual,
                                             const ScreenArray& expected) {
    for (int i = 0; i < SCREEN_CELLS; ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "cell (" << i % SCREEN_COLUMNS << ", " << i / SCREEN_COLUMNS << ") is 0x"
                   << std::hex << actual[i] << ", expected 0x" << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tui::testing
