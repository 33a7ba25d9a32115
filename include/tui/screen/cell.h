// One cell of a surface: what a person sees as one character (a grapheme
// cluster: a base with its combining marks, an emoji with its modifiers and
// joiners), one or two columns wide, and its style. A wide character takes
// its cell and a continuation cell on its right, which holds no text.
//
// A cell keeps its cluster inline (no allocation), so surfaces copy and
// compare as plain arrays; a cluster too long for it is stored as U+FFFD.
// Cells are built from text that is already one cluster of valid UTF-8 with
// no control characters (the text functions of <tui/screen/text.h> split and
// clean text into such clusters).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <tui/screen/colour.h>

namespace tui::screen {

class Cell {
  public:
    // The longest cluster a cell holds, in bytes.
    static constexpr std::size_t MAX_CLUSTER_BYTES = 30;

    // A space in the terminal's default colours.
    constexpr Cell() { bytes_[0] = ' '; }
    // A cluster `width` columns wide (1 or 2).
    Cell(std::string_view cluster, int width, Style style) : style_(style) {
        if (cluster.empty() || cluster.size() > MAX_CLUSTER_BYTES) cluster = "\xEF\xBF\xBD";
        std::memcpy(bytes_.data(), cluster.data(), cluster.size());
        length_ = static_cast<std::uint8_t>(cluster.size());
        width_ = static_cast<std::uint8_t>(width == 2 ? 2 : 1);
    }
    static constexpr Cell blank(Style style) {
        Cell cell;
        cell.style_ = style;
        return cell;
    }
    // The right half of a wide character.
    static constexpr Cell continuation(Style style) {
        Cell cell;
        cell.style_ = style;
        cell.length_ = 0;
        cell.width_ = 0;
        return cell;
    }

    // The cluster as UTF-8; empty for a continuation.
    std::string_view text() const { return {bytes_.data(), length_}; }
    // 1, 2, or 0 for a continuation.
    constexpr int width() const { return width_; }
    constexpr bool isContinuation() const { return width_ == 0; }
    constexpr bool isWide() const { return width_ == 2; }
    constexpr const Style& style() const { return style_; }
    constexpr void setStyle(Style style) { style_ = style; }

    // Cells are compared as their bytes (there is no padding, and the bytes
    // past the cluster are always zero): a comparison of fixed size, which
    // the compiler makes a few word compares instead of calls.
    bool operator==(const Cell& other) const {
        return std::memcmp(this, &other, sizeof(Cell)) == 0;
    }

  private:
    Style style_;
    std::uint8_t length_ = 1;
    std::uint8_t width_ = 1;
    std::array<char, MAX_CLUSTER_BYTES> bytes_{};
};

static_assert(std::has_unique_object_representations_v<Cell>,
              "cells compare as their bytes, so they must have no padding");

}  // namespace tui::screen
