// Any bytes as text, through cleaning, cluster splitting, cutting to a width
// and drawing on a surface through a canvas. Whatever the bytes, every cell
// must hold valid UTF-8 with no control character in it (checked by a decoder
// of this file's own, not utf8proc's), every wide cell must have its
// continuation and no continuation stand alone, nothing may land outside the
// canvas's clip, no cell may hold what a terminal draws in no column, and
// the clusters' widths must add up to the text's.
//
// The first two bytes choose where the canvas lies and how wide a cut is; the
// rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>

namespace {

using namespace tui::screen;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "screen text: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF,
// and no C0, DEL or C1 control.
bool validWithoutControls(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07U;
        } else {
            return false;
        }
        if (at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if ((byte & 0xC0U) != 0x80U) return false;
            codePoint = codePoint << 6 | (byte & 0x3FU);
        }
        static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return false;
        at += length;
    }
    return true;
}

void checkClusters(std::string_view clean) {
    std::size_t offset = 0;
    long long columns = 0;
    std::size_t count = 0;
    for (const Cluster& cluster : splitClusters(clean)) {
        check(cluster.offset == offset && cluster.length > 0, "clusters do not tile the text");
        check(cluster.width == 1 || cluster.width == 2, "a cluster neither 1 nor 2 wide");
        check(nextBoundary(clean, offset) == offset + cluster.length, "next boundary differs");
        // The way back reads from the start: checked on the first clusters
        // alone, so that a long text costs no square of its length.
        if (count < 64)
            check(previousBoundary(clean, offset + cluster.length) == offset,
                  "previous boundary differs");
        offset += cluster.length;
        columns += cluster.width;
        ++count;
    }
    check(offset == clean.size(), "clusters stop short of the text's end");
    check(columns == displayWidth(clean), "cluster widths do not add up to the text's");
    check(count == clusterCount(clean), "cluster count differs");
}

void checkFit(std::string_view clean, int width) {
    const std::string fitted = fitToWidth(clean, width);
    check(displayWidth(fitted) <= std::max(width, 0), "fitted text wider than its room");
    if (displayWidth(clean) <= width) {
        check(fitted == clean, "text that fits was changed");
        return;
    }
    if (width <= 0) return check(fitted.empty(), "text fitted to no room");
    const std::string_view ellipsis = ELLIPSIS;
    check(fitted.size() >= ellipsis.size() &&
              std::string_view(fitted).substr(fitted.size() - ellipsis.size()) == ellipsis,
          "a cut text does not end in an ellipsis");
    const std::string_view kept =
        std::string_view(fitted).substr(0, fitted.size() - ellipsis.size());
    check(clean.substr(0, kept.size()) == kept, "a cut text is not the text's beginning");
    check(nextBoundary(clean, previousBoundary(clean, kept.size())) == kept.size() || kept.empty(),
          "a cut text ends inside a cluster");
}

// Every cell is whole: valid text without controls, wide cells with their
// continuations, no continuation alone.
void checkCells(const Surface& surface) {
    for (int row = 0; row < surface.size().height; ++row) {
        const auto cells = surface.row(row);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const Cell& cell = cells[column];
            if (cell.isContinuation()) {
                check(column > 0 && cells[column - 1].isWide(), "a continuation stands alone");
                continue;
            }
            check(!cell.text().empty() && validWithoutControls(cell.text()),
                  "a cell holds invalid UTF-8 or a control");
            check(!drawnInNoColumn(cell.text()), "a cell a terminal would draw in no column");
            if (cell.isWide())
                check(column + 1 < cells.size() && cells[column + 1].isContinuation(),
                      "a wide cell without its continuation");
        }
    }
}

// On a row wide enough for all of it, the text reads back cluster by cluster.
void checkRow(std::string_view clean) {
    const int width = displayWidth(clean);
    if (width >= Surface::LARGEST.width) return;
    Surface surface({width + 1, 1});
    Canvas canvas(surface);
    const Style style{.foreground = Colour::White, .background = Colour::Blue};
    check(canvas.text({0, 0}, clean, style) == width, "drawn columns differ");
    int column = 0;
    for (const Cluster& cluster : splitClusters(clean)) {
        const Cell& cell = surface.at({column, 0});
        std::string expected(clean.substr(cluster.offset, cluster.length));
        if (drawnInNoColumn(expected)) expected = standInForNoColumn(expected);
        if (expected.size() > Cell::MAX_CLUSTER_BYTES) expected = REPLACEMENT;
        check(cell.text() == expected, "a cell holds another cluster than the text's");
        check(cell.width() == cluster.width, "a cell's width is not its cluster's");
        column += cluster.width;
    }
    check(surface.at({column, 0}) == Cell::blank({}), "text drawn past its width");
    checkCells(surface);
}

void checkCanvas(std::string_view text, int shift, int width) {
    const Cell dot{".", 1, {}};
    Surface surface({24, 4});
    surface.fill(surface.bounds(), dot);
    const Rect clip{shift % 13 - 3, 1, 9 + shift % 5, 2};
    const Canvas outer(surface, clip);
    Canvas canvas = outer.sub({shift % 7 - 3, -1, 12, 3});
    const Style style{.foreground = Colour::Yellow, .background = Colour::Black};
    canvas.text({0, 1}, text, style);
    canvas.textInWidth({shift % 3, 0}, text, style, width);
    canvas.title({-2, 1, width, 1}, text, style);
    checkCells(surface);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 24; ++column) {
            if (!canvas.clip().contains({column, row}))
                check(surface.at({column, row}) == dot, "drawn outside the clip");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int shift = size > 0 ? data[0] : 0;
    const int width = size > 1 ? data[1] % 40 - 4 : 8;
    const std::string_view text(
        reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 2),
        size - std::min<std::size_t>(size, 2));
    const std::string clean = cleanText(text);
    check(validWithoutControls(clean), "cleaned text is not clean");
    check(isClean(clean), "cleaned text is not taken for clean");
    check(isClean(text) == (clean == text), "clean text was changed, or dirty text kept");
    checkClusters(clean);
    checkFit(clean, width);
    checkRow(clean);
    checkCanvas(text, shift, width);
    return 0;
}
