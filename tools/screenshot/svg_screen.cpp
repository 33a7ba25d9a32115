#include "svg_screen.h"

#include <cstdio>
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
// A colour of the picture: its #RRGGBB, and a rank that keeps the elements
// in the order of the PC's sixteen (the rank of their index) before any other.
struct Paint {
    int rank;
    std::string hex;
    auto operator<=>(const Paint&) const = default;
};

Paint pcPaint(std::uint8_t index) {
    return {index, PC_PALETTE[index & 15U]};
}

class ScreenPainter {
  public:
    ScreenPainter(int columns, int rows) : columns_(columns), rows_(rows) {}

    void paintCell(int column, int row, tui::ScreenCell cell) {
        const std::uint8_t code = tui::cellCharacter(cell);
        const std::uint8_t attribute = tui::cellAttribute(cell);
        paintCode(column, row, code, pcPaint(foregroundOf(attribute)),
                  pcPaint(backgroundOf(attribute)));
    }

    // A character of code page 437 in its colours: blocks and box lines as
    // shapes, the rest as text.
    void paintCode(int column, int row, std::uint8_t code, const Paint& foreground,
                   const Paint& background) {
        const int x = column * CELL_WIDTH;
        const int y = row * CELL_HEIGHT;
        addBackground(x, y, background);
        if (const auto block = blockFor(code)) {
            addBlock(x, y, foreground, *block);
        } else if (const auto arms = boxArmsFor(code)) {
            appendBoxLines(lines_[foreground], x, y, *arms);
        } else if (!isBlank(code)) {
            addText(x, y, foreground, tui::cp437Glyph(code).utf8(), 1);
        }
    }

    // Any grapheme cluster, one or two cells wide, centred on its cells.
    void paintCluster(int column, int row, std::string_view cluster, int width,
                      const Paint& foreground, const Paint& background) {
        const int x = column * CELL_WIDTH;
        const int y = row * CELL_HEIGHT;
        addBackground(x, y, background);
        if (width == 0 || cluster.empty() || cluster == " ") return;
        addText(x, y, foreground, cluster, width);
    }

    void endRow() { endBackgroundRun(); }

    std::string svg() const {
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << columns_ * CELL_WIDTH
            << "\" height=\"" << rows_ * CELL_HEIGHT << "\" viewBox=\"0 0 " << columns_ * CELL_WIDTH
            << ' ' << rows_ * CELL_HEIGHT << "\" shape-rendering=\"crispEdges\">\n";
        for (const auto& [colour, d] : backgrounds_) {
            out << "<path fill=\"" << colour.hex << "\" d=\"" << d.str() << "\"/>\n";
        }
        for (const auto& [key, d] : blocks_) {
            out << "<path fill=\"" << key.first.hex << '"';
            if (key.second < 1.0) out << " fill-opacity=\"" << key.second << '"';
            out << " d=\"" << d.str() << "\"/>\n";
        }
        for (const auto& [colour, d] : lines_) {
            out << "<path fill=\"none\" stroke=\"" << colour.hex
                << "\" stroke-width=\"1.5\" stroke-linecap=\"square\" d=\"" << d.str() << "\"/>\n";
        }
        out << "<g font-family=\"DejaVu Sans Mono,Menlo,Consolas,monospace\" font-size=\"16\" "
               "text-anchor=\"middle\">\n";
        for (const auto& [colour, texts] : glyphs_) {
            out << "<g fill=\"" << colour.hex << "\">\n" << texts.str() << "</g>\n";
        }
        out << "</g>\n</svg>\n";
        return out.str();
    }

  private:
    void addBackground(int x, int y, const Paint& colour) {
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

    void addBlock(int x, int y, const Paint& colour, const Block& block) {
        blocks_[{colour, block.opacity}] << 'M' << x + block.x << ' ' << y + block.y << 'h'
                                         << block.width << 'v' << block.height << 'h'
                                         << -block.width << 'z';
    }

    // One element per glyph, centred on its cells: a font of another width
    // then cannot shift the rest of the row.
    void addText(int x, int y, const Paint& colour, std::string_view utf8, int width) {
        std::string glyph;
        appendEscaped(glyph, utf8);
        glyphs_[colour] << "<text x=\"" << x + width * HALF_WIDTH << "\" y=\"" << y + TEXT_BASELINE
                        << "\">" << glyph << "</text>\n";
    }

    struct BackgroundRun {
        Paint colour;
        int x, y, width;
    };

    // The baseline of a 16-unit monospace glyph in its 20-unit cell.
    static constexpr int TEXT_BASELINE = 15;

    int columns_;
    int rows_;
    std::map<Paint, std::ostringstream> backgrounds_;
    std::map<std::pair<Paint, double>, std::ostringstream> blocks_;
    std::map<Paint, std::ostringstream> lines_;
    std::map<Paint, std::ostringstream> glyphs_;
    std::optional<BackgroundRun> backgroundRun_;
};

// --- Colours of the screen model ------------------------------------------------------

std::string hex(int red, int green, int blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    return text;
}

// xterm's 256: its sixteen in the ANSI order, the 6 x 6 x 6 cube, the grays.
Paint paletteColour(std::uint8_t index) {
    // The ANSI order's colour n is the PC's colour with red and blue swapped.
    constexpr std::array<std::uint8_t, 8> PC_OF_ANSI = {0, 4, 2, 6, 1, 5, 3, 7};
    if (index < 16)
        return pcPaint(static_cast<std::uint8_t>(PC_OF_ANSI[index % 8] + (index >= 8 ? 8 : 0)));
    if (index >= 232) {
        const int level = 8 + (index - 232) * 10;
        return {16, hex(level, level, level)};
    }
    const int cube = index - 16;
    const auto level = [](int step) { return step == 0 ? 0 : 55 + step * 40; };
    return {16, hex(level(cube / 36), level(cube / 6 % 6), level(cube % 6))};
}

Paint colourOf(const tui::screen::Colour& colour, bool foreground) {
    using Kind = tui::screen::Colour::Kind;
    switch (colour.kind()) {
        case Kind::Default:
            return pcPaint(foreground ? 7 : 0);
        case Kind::Sixteen:
            return pcPaint(colour.index());
        case Kind::Palette:
            return paletteColour(colour.index());
        case Kind::Rgb:
            return {16, hex(colour.red(), colour.green(), colour.blue())};
    }
    return pcPaint(0);
}

// The code page 437 character a cluster is, for the ones drawn as shapes.
std::optional<std::uint8_t> shapeCodeOf(std::string_view cluster) {
    for (int code = 176; code <= 223; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        if (!blockFor(byte) && !boxArmsFor(byte)) continue;
        if (tui::cp437Glyph(byte).utf8() == cluster) return byte;
    }
    return std::nullopt;
}

}  // namespace

std::string renderSurfaceSvg(const tui::screen::Surface& surface) {
    const tui::screen::Size size = surface.size();
    ScreenPainter painter(size.width, size.height);
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const tui::screen::Cell& cell = surface.at({column, row});
            const tui::screen::Style& style = cell.style();
            const bool reverse = has(style.attributes, tui::screen::Attributes::Reverse);
            const Paint foreground =
                colourOf(reverse ? style.background : style.foreground, !reverse);
            const Paint background =
                colourOf(reverse ? style.foreground : style.background, reverse);
            if (const std::optional<std::uint8_t> code = shapeCodeOf(cell.text())) {
                painter.paintCode(column, row, *code, foreground, background);
            } else {
                painter.paintCluster(column, row, cell.text(), cell.width(), foreground,
                                     background);
            }
        }
        painter.endRow();
    }
    return painter.svg();
}

std::string renderScreenSvg(const tui::ScreenArray& cells) {
    ScreenPainter painter(tui::SCREEN_COLUMNS, tui::SCREEN_ROWS);
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            painter.paintCell(column, row, cells[row * tui::SCREEN_COLUMNS + column]);
        }
        painter.endRow();
    }
    return painter.svg();
}

}  // namespace screenshot
