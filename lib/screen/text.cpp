#include <utf8proc.h>

#include <algorithm>
#include <climits>

#include <tui/screen/text.h>

namespace tui::screen {

namespace {

constexpr utf8proc_int32_t NO_CODE_POINT = -1;
constexpr std::string_view DOTTED_CIRCLE = "\u25CC";

bool isControl(utf8proc_int32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

bool isPrintableAscii(char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// The code point at `offset` and its length in bytes; NO_CODE_POINT with a
// length of at least 1 for an invalid sequence, which takes its lead byte
// and the continuation bytes after it (at most four bytes in all), so that
// one broken character reads as one U+FFFD.
struct Decoded {
    utf8proc_int32_t codePoint;
    std::size_t length;
};

Decoded decodeAt(std::string_view text, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
    const auto left = static_cast<utf8proc_ssize_t>(text.size() - offset);
    utf8proc_int32_t codePoint = NO_CODE_POINT;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes, left, &codePoint);
    if (length > 0) return {codePoint, static_cast<std::size_t>(length)};
    std::size_t broken = 1;
    while (broken < 4 && offset + broken < text.size() &&
           isContinuationByte(static_cast<unsigned char>(text[offset + broken])))
        ++broken;
    return {NO_CODE_POINT, broken};
}

// The columns a code point takes inside a cluster; the cluster's width is
// their sum, at least 1 and at most 2, as terminals that add up wcwidth show
// it (a flag is two regional indicators of one column each).
int columnsOf(utf8proc_int32_t codePoint) {
    if (codePoint == NO_CODE_POINT) return 1;
    return utf8proc_charwidth(codePoint);
}

}  // namespace

std::string cleanText(std::string_view utf8) {
    std::string clean;
    clean.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Decoded decoded = decodeAt(utf8, offset);
        if (decoded.codePoint == NO_CODE_POINT || isControl(decoded.codePoint)) {
            clean += REPLACEMENT;
        } else {
            clean.append(utf8.substr(offset, decoded.length));
        }
        offset += decoded.length;
    }
    return clean;
}

bool isClean(std::string_view utf8) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        if (isPrintableAscii(utf8[offset])) {
            ++offset;
            continue;
        }
        const Decoded decoded = decodeAt(utf8, offset);
        if (decoded.codePoint == NO_CODE_POINT || isControl(decoded.codePoint)) return false;
        offset += decoded.length;
    }
    return true;
}

Cluster clusterAt(std::string_view clean, std::size_t offset) {
    if (offset >= clean.size()) return {clean.size(), 0, 0};
    // Two printable ASCII characters always have a boundary between them.
    if (isPrintableAscii(clean[offset]) &&
        (offset + 1 == clean.size() || isPrintableAscii(clean[offset + 1])))
        return {offset, 1, 1};
    Decoded current = decodeAt(clean, offset);
    std::size_t end = offset + current.length;
    int columns = columnsOf(current.codePoint);
    // A broken sequence stands alone, as the U+FFFD cleaning makes of it.
    if (current.codePoint != NO_CODE_POINT) {
        utf8proc_int32_t state = 0;
        while (end < clean.size()) {
            const Decoded next = decodeAt(clean, end);
            if (next.codePoint == NO_CODE_POINT ||
                utf8proc_grapheme_break_stateful(current.codePoint, next.codePoint, &state))
                break;
            columns += columnsOf(next.codePoint);
            end += next.length;
            current = next;
        }
    }
    return {offset, end - offset, std::clamp(columns, 1, 2)};
}

std::vector<Cluster> splitClusters(std::string_view clean) {
    std::vector<Cluster> clusters;
    for (std::size_t offset = 0; offset < clean.size();) {
        clusters.push_back(clusterAt(clean, offset));
        offset += clusters.back().length;
    }
    return clusters;
}

int displayWidth(std::string_view clean) {
    long long columns = 0;
    for (std::size_t offset = 0; offset < clean.size();) {
        const Cluster cluster = clusterAt(clean, offset);
        columns += cluster.width;
        offset += cluster.length;
    }
    return static_cast<int>(std::min<long long>(columns, INT_MAX));
}

std::size_t clusterCount(std::string_view clean) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < clean.size(); offset = nextBoundary(clean, offset))
        ++count;
    return count;
}

std::size_t nextBoundary(std::string_view clean, std::size_t offset) {
    if (offset >= clean.size()) return clean.size();
    return offset + clusterAt(clean, offset).length;
}

// Boundaries depend on what comes before (a flag is a pair of regional
// indicators counted from the start), so the way back starts at the front.
std::size_t previousBoundary(std::string_view clean, std::size_t offset) {
    std::size_t previous = 0;
    for (std::size_t boundary = 0; boundary < std::min(offset, clean.size());) {
        previous = boundary;
        boundary = nextBoundary(clean, boundary);
    }
    return previous;
}

bool drawnInNoColumn(std::string_view cluster) {
    for (std::size_t offset = 0; offset < cluster.size();) {
        const Decoded decoded = decodeAt(cluster, offset);
        if (columnsOf(decoded.codePoint) != 0) return false;
        offset += decoded.length;
    }
    return !cluster.empty();
}

std::string standInForNoColumn(std::string_view cluster) {
    const utf8proc_int32_t first = decodeAt(cluster, 0).codePoint;
    switch (utf8proc_category(first)) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: {
            std::string marked(DOTTED_CIRCLE);
            marked.append(cluster);
            return marked;
        }
        default:
            return " ";
    }
}

std::string fitToWidth(std::string_view clean, int width) {
    if (width <= 0) return {};
    int columns = 0;
    std::size_t fitting = 0;  // the end of the clusters that leave room for "…"
    for (std::size_t offset = 0; offset < clean.size();) {
        const Cluster cluster = clusterAt(clean, offset);
        if (columns + cluster.width > width) {
            std::string cut(clean.substr(0, fitting));
            cut += ELLIPSIS;
            return cut;
        }
        columns += cluster.width;
        offset += cluster.length;
        if (columns <= width - 1) fitting = offset;
    }
    return std::string(clean);
}

}  // namespace tui::screen
