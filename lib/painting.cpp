#include <array>
#include <string>

#include <tui/console.h>
#include <tui/cp437.h>
#include <tui/painting.h>

namespace tui {
namespace {

struct ColourPair {
    std::uint8_t background;
    std::uint8_t foreground;
};

constexpr std::uint8_t LOWER_HALF_BLOCK = 220;

constexpr std::array<std::array<ColourPair, 3>, 9> DESKTOP_PATTERN = {{
    {{{11, 11}, {11, 3}, {7, 3}}},
    {{{7, 7}, {3, 11}, {3, 11}}},
    {{{3, 3}, {11, 7}, {3, 3}}},
    {{{11, 3}, {7, 3}, {11, 11}}},
    {{{3, 11}, {3, 11}, {7, 7}}},
    {{{11, 7}, {3, 3}, {3, 3}}},
    {{{7, 3}, {11, 11}, {11, 3}}},
    {{{3, 11}, {7, 7}, {3, 11}}},
    {{{3, 3}, {3, 3}, {11, 7}}},
}};

struct TileCell {
    std::uint8_t background;
    std::uint8_t foreground;
    std::uint8_t character;
};

using Tile = std::array<std::array<TileCell, 4>, 3>;

constexpr std::array<Tile, 2> TILE_PATTERNS = {{
    {{
        {{{8, 3, 218}, {8, 3, 196}, {8, 3, 196}, {8, 1, 191}}},
        {{{8, 3, 179}, {8, 8, 219}, {8, 8, 219}, {0, 1, 179}}},
        {{{8, 1, 192}, {0, 1, 196}, {0, 1, 196}, {0, 1, 217}}},
    }},
    {{
        {{{8, 6, 218}, {8, 6, 196}, {8, 6, 196}, {8, 6, 191}}},
        {{{8, 6, 179}, {7, 7, 219}, {7, 7, 219}, {0, 6, 179}}},
        {{{8, 6, 192}, {0, 6, 196}, {0, 6, 196}, {0, 6, 217}}},
    }},
}};

constexpr int TILE_ROWS = 3;
constexpr int TILE_COLUMNS = 4;

}  // namespace

void hideCursor() {
    placeCursor(0, 25);
}

void fillScreen(std::uint8_t foreground, std::uint8_t background, std::uint8_t character) {
    screenCells().fill(makeCell(character, makeAttribute(foreground, background)));
}

void paintDesktop() {
    ScreenArray& cells = screenCells();
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        const auto& patternRow = DESKTOP_PATTERN[row % DESKTOP_PATTERN.size()];
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            const ColourPair pair = patternRow[column % patternRow.size()];
            cells[row * SCREEN_COLUMNS + column] =
                makeCell(LOWER_HALF_BLOCK, makeAttribute(pair.foreground, pair.background));
        }
    }
}

void paintDesktop(screen::Surface& surface) {
    const std::string block = cp437ToUtf8(std::string(1, static_cast<char>(LOWER_HALF_BLOCK)));
    for (int row = 0; row < surface.size().height; ++row) {
        const auto& patternRow =
            DESKTOP_PATTERN[static_cast<std::size_t>(row) % DESKTOP_PATTERN.size()];
        for (int column = 0; column < surface.size().width; ++column) {
            const ColourPair pair =
                patternRow[static_cast<std::size_t>(column) % patternRow.size()];
            surface.set({column, row},
                        screen::Cell(block, 1,
                                     {.foreground = screen::Colour::sixteen(pair.foreground),
                                      .background = screen::Colour::sixteen(pair.background)}));
        }
    }
}

void paintTiles(std::uint8_t variant) {
    setTextBackground(colour::Black);
    clearScreen();
    hideCursor();
    const Tile& tile = TILE_PATTERNS[variant % TILE_PATTERNS.size()];
    ScreenArray& cells = screenCells();
    for (int bandRow = 0; bandRow + 2 < SCREEN_ROWS; bandRow += TILE_ROWS) {
        for (int bandColumn = 0; bandColumn < SCREEN_COLUMNS; bandColumn += TILE_COLUMNS) {
            for (int i = 0; i < TILE_ROWS; ++i) {
                for (int j = 0; j < TILE_COLUMNS; ++j) {
                    const TileCell& t = tile[i][j];
                    cells[(bandRow + i) * SCREEN_COLUMNS + bandColumn + j] =
                        makeCell(t.character, makeAttribute(t.foreground, t.background));
                }
            }
        }
    }
}

void writeAt(const char* text, std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
             std::uint8_t background) {
    const std::uint8_t attribute = makeAttribute(foreground, background);
    ScreenArray& cells = screenCells();
    for (int index = row * SCREEN_COLUMNS + column; *text != '\0' && index < SCREEN_CELLS;
         ++text, ++index) {
        cells[index] = makeCell(static_cast<std::uint8_t>(*text), attribute);
    }
}

void writeLabel(const char* text, std::uint8_t column, std::uint8_t row, std::uint8_t lastColumn,
                std::uint8_t foreground, std::uint8_t background) {
    const std::uint8_t attribute = makeAttribute(foreground, background);
    for (int c = column; *text != '\0' && c <= lastColumn && c < SCREEN_COLUMNS; ++c, ++text) {
        writeCell(c, row, makeCell(static_cast<std::uint8_t>(*text), attribute));
    }
}

}  // namespace tui
