#include "svg_screen.h"

#include <map>
#include <optional>
#include <sstream>

#include <tui/cp437.h>

namespace screenshot {

const std::array<const char*, 16> PC_PALETTE = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

namespace {

constexpr int HALF_WIDTH = CELL_WIDTH / 2;
constexpr int HALF_HEIGHT = CELL_HEIGHT / 2;
// Distance of each line of a double box line from the cell's centre line.
constexpr int DOUBLE_GAP = 2;

std::uint8_t foregroundOf(std::uint8_t attribute) {
    return attribute & 0x0F;
}
std::uint8_t backgroundOf(std::uint8_t attribute) {
    return attribute >> 4;
}

// --- Blocks and shades ------------------------------------------------------

// The part of the cell a block character fills, and how densely.
struct Block {
    int x, y, width, height;
    double opacity;
};

std::optional<Block> blockFor(std::uint8_t code) {
    switch (code) {
        case 176:
            return Block{0, 0, CELL_WIDTH, CELL_HEIGHT, 0.25};
        case 177:
            return Block{0, 0, CELL_WIDTH, CELL_HEIGHT, 0.5};
        case 178:
            return Block{0, 0, CELL_WIDTH, CELL_HEIGHT, 0.75};
        case 219:
            return Block{0, 0, CELL_WIDTH, CELL_HEIGHT, 1.0};
        case 220:
            return Block{0, HALF_HEIGHT, CELL_WIDTH, HALF_HEIGHT, 1.0};
        case 221:
            return Block{0, 0, HALF_WIDTH, CELL_HEIGHT, 1.0};
        case 222:
            return Block{HALF_WIDTH, 0, HALF_WIDTH, CELL_HEIGHT, 1.0};
        case 223:
            return Block{0, 0, CELL_WIDTH, HALF_HEIGHT, 1.0};
        default:
            return std::nullopt;
    }
}

// --- Box drawing ------------------------------------------------------------

// How heavy the line from the cell's centre to each edge is: 0 none, 1 single,
// 2 double.
struct BoxArms {
    int up, down, left, right;
};

// Codes 179 to 218 of code page 437, in order.
constexpr std::array<BoxArms, 40> BOX_ARMS = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // │ ┤ ╡ ╢ ╖
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // ╕ ╣ ║ ╗ ╝
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // ╜ ╛ ┐ └ ┴
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // ┬ ├ ─ ┼ ╞
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // ╟ ╚ ╔ ╩ ╦
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // ╠ ═ ╬ ╧ ╨
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // ╤ ╥ ╙ ╘ ╒
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // ╓ ╫ ╪ ┘ ┌
}};

std::optional<BoxArms> boxArmsFor(std::uint8_t code) {
    if (code < 179 || code > 218) return std::nullopt;
    return BOX_ARMS[code - 179];
}

// In a corner of two double lines (╔ and its kin) the inner line must stop
// short and the outer one run on, or the two lines would cross. Returns how
// far past the centre line (towards the arm's own direction) one line of a
// double arm begins: side is -1 or +1 across the arm, towards is the direction
// of the perpendicular arm (-1, +1, or 0 when there is none or more than one).
int doubleLineStart(int side, int towards, int armDirection) {
    return side * towards * armDirection * DOUBLE_GAP;
}

// The one perpendicular direction of a corner, or 0 for a straight line, a
// tee or a cross, where the lines simply meet at the centre.
int cornerDirection(int negativeArm, int positiveArm, int requiredWeight) {
    if (negativeArm == requiredWeight && positiveArm == 0) return -1;
    if (positiveArm == requiredWeight && negativeArm == 0) return +1;
    return 0;
}

void appendHorizontalArm(std::ostringstream& path, int x0, int y0, int weight, int direction,
                         int vertical) {
    const int cx = x0 + HALF_WIDTH;
    const int cy = y0 + HALF_HEIGHT;
    const int edge = direction < 0 ? x0 : x0 + CELL_WIDTH;
    if (weight == 1) {
        path << 'M' << cx << ' ' << cy << 'H' << edge;
        return;
    }
    for (const int side : {-1, +1}) {
        const int start = cx + doubleLineStart(side, vertical, direction);
        path << 'M' << start << ' ' << cy + side * DOUBLE_GAP << 'H' << edge;
    }
}

void appendVerticalArm(std::ostringstream& path, int x0, int y0, int weight, int direction,
                       int horizontal) {
    const int cx = x0 + HALF_WIDTH;
    const int cy = y0 + HALF_HEIGHT;
    const int edge = direction < 0 ? y0 : y0 + CELL_HEIGHT;
    if (weight == 1) {
        path << 'M' << cx << ' ' << cy << 'V' << edge;
        return;
    }
    for (const int side : {-1, +1}) {
        const int start = cy + doubleLineStart(side, horizontal, direction);
        path << 'M' << cx + side * DOUBLE_GAP << ' ' << start << 'V' << edge;
    }
}

void appendBoxLines(std::ostringstream& path, int x0, int y0, const BoxArms& arms) {
    // Only a corner of double lines needs the staggered starts; with a single
    // line across, the double one meets it at the centre.
    const int vertical = cornerDirection(arms.up, arms.down, 2);
    const int horizontal = cornerDirection(arms.left, arms.right, 2);
    if (arms.left) appendHorizontalArm(path, x0, y0, arms.left, -1, vertical);
    if (arms.right) appendHorizontalArm(path, x0, y0, arms.right, +1, vertical);
    if (arms.up) appendVerticalArm(path, x0, y0, arms.up, -1, horizontal);
    if (arms.down) appendVerticalArm(path, x0, y0, arms.down, +1, horizontal);
}

// --- Text -------------------------------------------------------------------

bool isBlank(std::uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

void appendEscaped(std::string& text, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            default:
                text += c;
        }
    }
}

// --- The picture ------------------------------------------------------------

// Path data collected per colour, so the picture has one element per colour
// and kind rather than one per cell.
class ScreenPainter {
  public:
    void paintCell(int column, int row, tui::ScreenCell cell) {
        const int x = column * CELL_WIDTH;
        const int y = row * CELL_HEIGHT;
        const std::uint8_t code = tui::cellCharacter(cell);
        const std::uint8_t attribute = tui::cellAttribute(cell);
        const std::uint8_t foreground = foregroundOf(attribute);
        addBackground(x, y, backgroundOf(attribute));
        if (const auto block = blockFor(code)) {
            addBlock(x, y, foreground, *block);
        } else if (const auto arms = boxArmsFor(code)) {
            appendBoxLines(lines_[foreground], x, y, *arms);
        } else if (!isBlank(code)) {
            addGlyph(x, y, foreground, code);
        }
    }

    void endRow() { endBackgroundRun(); }

    std::string svg() const {
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
            << tui::SCREEN_COLUMNS * CELL_WIDTH << "\" height=\"" << tui::SCREEN_ROWS * CELL_HEIGHT
            << "\" viewBox=\"0 0 " << tui::SCREEN_COLUMNS * CELL_WIDTH << ' '
            << tui::SCREEN_ROWS * CELL_HEIGHT << "\" shape-rendering=\"crispEdges\">\n";
        for (const auto& [colour, d] : backgrounds_) {
            out << "<path fill=\"" << PC_PALETTE[colour] << "\" d=\"" << d.str() << "\"/>\n";
        }
        for (const auto& [key, d] : blocks_) {
            out << "<path fill=\"" << PC_PALETTE[key.first] << '"';
            if (key.second < 1.0) out << " fill-opacity=\"" << key.second << '"';
            out << " d=\"" << d.str() << "\"/>\n";
        }
        for (const auto& [colour, d] : lines_) {
            out << "<path fill=\"none\" stroke=\"" << PC_PALETTE[colour]
                << "\" stroke-width=\"1.5\" stroke-linecap=\"square\" d=\"" << d.str() << "\"/>\n";
        }
        out << "<g font-family=\"DejaVu Sans Mono,Menlo,Consolas,monospace\" font-size=\"16\" "
               "text-anchor=\"middle\">\n";
        for (const auto& [colour, texts] : glyphs_) {
            out << "<g fill=\"" << PC_PALETTE[colour] << "\">\n" << texts.str() << "</g>\n";
        }
        out << "</g>\n</svg>\n";
        return out.str();
    }

  private:
    void addBackground(int x, int y, std::uint8_t colour) {
        if (backgroundRun_ && backgroundRun_->colour == colour) {
            backgroundRun_->width += CELL_WIDTH;
            return;
        }
        endBackgroundRun();
        backgroundRun_ = BackgroundRun{colour, x, y, CELL_WIDTH};
    }

    void endBackgroundRun() {
        if (!backgroundRun_) return;
        const BackgroundRun& run = *backgroundRun_;
        backgrounds_[run.colour] << 'M' << run.x << ' ' << run.y << 'h' << run.width << 'v'
                                 << CELL_HEIGHT << 'h' << -run.width << 'z';
        backgroundRun_.reset();
    }

    void addBlock(int x, int y, std::uint8_t colour, const Block& block) {
        blocks_[{colour, block.opacity}] << 'M' << x + block.x << ' ' << y + block.y << 'h'
                                         << block.width << 'v' << block.height << 'h'
                                         << -block.width << 'z';
    }

    // One element per glyph, centred on its cell: a font of another width
    // then cannot shift the rest of the row.
    void addGlyph(int x, int y, std::uint8_t colour, std::uint8_t code) {
        std::string glyph;
        appendEscaped(glyph, tui::cp437Glyph(code).utf8());
        glyphs_[colour] << "<text x=\"" << x + HALF_WIDTH << "\" y=\"" << y + TEXT_BASELINE << "\">"
                        << glyph << "</text>\n";
    }

    struct BackgroundRun {
        std::uint8_t colour;
        int x, y, width;
    };

    // The baseline of a 16-unit monospace glyph in its 20-unit cell.
    static constexpr int TEXT_BASELINE = 15;

    std::map<std::uint8_t, std::ostringstream> backgrounds_;
    std::map<std::pair<std::uint8_t, double>, std::ostringstream> blocks_;
    std::map<std::uint8_t, std::ostringstream> lines_;
    std::map<std::uint8_t, std::ostringstream> glyphs_;
    std::optional<BackgroundRun> backgroundRun_;
};

}  // namespace

std::string renderScreenSvg(const tui::ScreenArray& cells) {
    ScreenPainter painter;
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            painter.paintCell(column, row, cells[row * tui::SCREEN_COLUMNS + column]);
        }
        painter.endRow();
    }
    return painter.svg();
}

}  // namespace screenshot
