// Text as a person sees it: UTF-8 split into grapheme clusters (a base with
// its combining marks, an emoji with its modifiers and joiners), each one or
// two columns wide, with boundaries and widths from utf8proc rather than
// tables of our own.
//
// "Clean" text is valid UTF-8 with no control characters: what cells hold
// and what reaches a terminal. Every function that takes text from outside
// cleans it first (cleanText): an invalid sequence or a control character
// becomes U+FFFD, so nothing a user typed or a file held is ever sent as a
// control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tui::screen {

// U+FFFD, shown for whatever cannot be shown.
inline constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
// U+2026, where a text was cut.
inline constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// The text with every invalid UTF-8 sequence and every control character
// (C0, DEL, C1) replaced by U+FFFD.
std::string cleanText(std::string_view utf8);
bool isClean(std::string_view utf8);

// The functions below take clean text. Handed text that is not, they still
// keep to its bytes: a broken sequence counts as a cluster of one column, as
// the U+FFFD that cleaning makes of it would.

// One grapheme cluster of a clean text: its bytes and its columns (1 or 2;
// a cluster of zero width, a lone combining mark, counts as 1).
struct Cluster {
    std::size_t offset = 0;
    std::size_t length = 0;
    int width = 1;
    bool operator==(const Cluster&) const = default;
};

// The cluster that starts at `offset` (a boundary), so that text is read one
// cluster at a time without a vector; at the text's end, an empty cluster of
// width 0.
Cluster clusterAt(std::string_view clean, std::size_t offset);
// The clusters of a clean text, in order.
std::vector<Cluster> splitClusters(std::string_view clean);
// The columns a clean text takes.
int displayWidth(std::string_view clean);
// How many clusters a clean text holds.
std::size_t clusterCount(std::string_view clean);
// The byte offset of the cluster boundary after / before `offset` (which
// must itself be a boundary); the text's end / 0 at the ends.
std::size_t nextBoundary(std::string_view clean, std::size_t offset);
std::size_t previousBoundary(std::string_view clean, std::size_t offset);
// Whether a terminal draws the cluster in no column at all: a combining mark
// with no base before it, a zero-width space, a word joiner. Such a cluster
// still takes a column here, so that every cursor stop has one, and what a
// cell shows for it is its stand-in: the mark on a dotted circle (U+25CC), as
// Unicode shows a mark alone, or a space for what is invisible by itself.
bool drawnInNoColumn(std::string_view cluster);
std::string standInForNoColumn(std::string_view cluster);
// The text cut at a cluster boundary to at most `width` columns, ending in
// "…" where anything was cut; the whole text where it fits.
std::string fitToWidth(std::string_view clean, int width);

}  // namespace tui::screen
