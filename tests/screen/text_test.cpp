/*
 * Tests the text functions that the screen's columns rest on. Text is UTF-8 and is split into
 * clusters, the units a reader sees as one character, each with a byte offset, a byte length and a
 * width in columns. Cleaning, stepping from boundary to boundary and cutting to a width are
 * checked against the same notion of a cluster. Most checks are tables of cases run through
 * parameterized tests; offsets and lengths are in bytes, widths in columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/screen/text.h>

namespace tui::screen {
namespace {

// The name becomes the suffix of the test's name, so it must be unique in its table and hold only
// letters and digits. The widths go with the clusters, one for each.
struct ClusterCase {
    const char* name;
    std::string text;
    std::vector<std::string> clusters;
    std::vector<int> widths;
};

// Cuts the text by the byte offsets and lengths of its clusters, so a wrong offset shows as a
// wrong piece.
std::vector<std::string> clusterTexts(std::string_view text) {
    std::vector<std::string> texts;
    for (const Cluster& cluster : splitClusters(text))
        texts.emplace_back(text.substr(cluster.offset, cluster.length));
    return texts;
}

std::vector<int> clusterWidths(std::string_view text) {
    std::vector<int> widths;
    for (const Cluster& cluster : splitClusters(text))
        widths.push_back(cluster.width);
    return widths;
}

class ClustersTest : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(ClustersTest, SplitsAsAPersonReads) {
    const ClusterCase& c = GetParam();
    EXPECT_EQ(clusterTexts(c.text), c.clusters);
    EXPECT_EQ(clusterWidths(c.text), c.widths);
    // The width of a text must be the sum of the widths of its clusters, with nothing added or
    // lost where they meet.
    int total = 0;
    for (int width : c.widths)
        total += width;
    EXPECT_EQ(displayWidth(c.text), total);
    EXPECT_EQ(clusterCount(c.text), c.clusters.size());
}

// A cluster can hold several code points and still take one or two columns: the family is five
// code points in 2 columns, and the three Hangul jamo make one syllable of 2. Regional indicators
// pair up, so four of them are two flags. A combining mark with no base before it counts as a
// cluster one column wide.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClustersTest,
    ::testing::Values(
        ClusterCase{"Ascii", "ab c", {"a", "b", " ", "c"}, {1, 1, 1, 1}},
        ClusterCase{"PrecomposedAcute",
                    "S\u00f8ren \u00e9",
                    {"S", "\u00f8", "r", "e", "n", " ", "\u00e9"},
                    {1, 1, 1, 1, 1, 1, 1}},
        ClusterCase{"CombiningAcute", "e\u0301x", {"e\u0301", "x"}, {1, 1}},
        ClusterCase{"LoneCombiningMark", "\u0301a", {"\u0301", "a"}, {1, 1}},
        ClusterCase{"Cjk", "\u674e\u96f7a", {"\u674e", "\u96f7", "a"}, {2, 2, 1}},
        ClusterCase{"SkinTone", "\U0001F44D\U0001F3FDa", {"\U0001F44D\U0001F3FD", "a"}, {2, 1}},
        ClusterCase{"ZwjFamily",
                    "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                    {"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
                    {2}},
        ClusterCase{"Flags",
                    "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7",
                    {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"},
                    {2, 2}},
        ClusterCase{"HangulPrecomposed", "\ud55c\uae00", {"\ud55c", "\uae00"}, {2, 2}},
        ClusterCase{"HangulJamo", "\u1112\u1161\u11ab", {"\u1112\u1161\u11ab"}, {2}},
        // Right-to-left text stays in the order it is stored in, as terminals
        // show it: left to right, one column a letter.
        ClusterCase{"Hebrew",
                    "\u05e9\u05dc\u05d5\u05dd",
                    {"\u05e9", "\u05dc", "\u05d5", "\u05dd"},
                    {1, 1, 1, 1}},
        ClusterCase{"Arabic",
                    "\u0633\u0644\u0627\u0645",
                    {"\u0633", "\u0644", "\u0627", "\u0645"},
                    {1, 1, 1, 1}},
        ClusterCase{"Empty", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both texts are std::string and not char pointers, since one case has a NUL byte in the middle.
struct CleaningCase {
    const char* name;
    std::string text;
    std::string clean;
};

class CleaningTest : public ::testing::TestWithParam<CleaningCase> {};

// Besides the cleaned text, this holds isClean to its meaning: true exactly when cleaning changes
// nothing. Cleaning a second time must therefore change nothing either.
TEST_P(CleaningTest, ShowsWhatCannotBeShownAsFffd) {
    const CleaningCase& c = GetParam();
    EXPECT_EQ(cleanText(c.text), c.clean);
    EXPECT_EQ(isClean(c.text), c.text == c.clean);
    EXPECT_TRUE(isClean(cleanText(c.text)));
}

// A std::string, so that the cases can join it to literals with +.
const std::string FFFD(REPLACEMENT);

// A malformed sequence becomes one U+FFFD as a whole, not one for each byte: the four bytes beyond
// Unicode give a single one. A sequence broken off by an ordinary character loses only its own
// bytes, so the bracket after \xc3 stays. The NUL case passes its length, because the literal
// would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, CleaningTest,
    ::testing::Values(CleaningCase{"Valid", "S\u00f8ren \u674e \U0001F44D\U0001F3FD e\u0301",
                                   "S\u00f8ren \u674e \U0001F44D\U0001F3FD e\u0301"},
                      CleaningCase{"Escape", "a\x1b[2Jb", "a" + FFFD + "[2Jb"},
                      CleaningCase{"NewlineAndTab", "a\nb\t", "a" + FFFD + "b" + FFFD},
                      CleaningCase{"Nul", std::string("a\0b", 3), "a" + FFFD + "b"},
                      CleaningCase{"Delete", "\x7f", FFFD},
                      CleaningCase{"C1NextLine", "a\u0085b", "a" + FFFD + "b"},
                      CleaningCase{"C1Csi", "\u009b2J", FFFD + "2J"},
                      CleaningCase{"StrayByte", "a\xffz", "a" + FFFD + "z"},
                      CleaningCase{"LoneContinuation", "\x80", FFFD},
                      CleaningCase{"TruncatedAtEnd", "ab\xe2\x80", "ab" + FFFD},
                      CleaningCase{"TruncatedBeforeAscii", "\xc3(", FFFD + "("},
                      CleaningCase{"Overlong", "\xc0\xaf", FFFD},
                      CleaningCase{"Surrogate", "\xed\xa0\x80", FFFD},
                      CleaningCase{"BeyondUnicode", "\xf4\x90\x80\x80", FFFD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundariesTest, StepOverWholeClustersBothWays) {
    const std::string text = "a\U0001F44D\U0001F3FDe\u0301\U0001F1E9\U0001F1EA";
    // In bytes, the letter takes 1, the thumb with its skin tone 4 + 4, the e with its accent 1 +
    // 2 and the flag 4 + 4, so the clusters start at 0, 1, 9 and 12 and the text ends at 20.
    const std::vector<std::size_t> boundaries{0, 1, 9, 12, text.size()};
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        EXPECT_EQ(nextBoundary(text, boundaries[i]), boundaries[i + 1]);
        EXPECT_EQ(previousBoundary(text, boundaries[i + 1]), boundaries[i]);
    }
    // At either end the step stays where it is, so a loop over boundaries has to test for the end
    // itself.
    EXPECT_EQ(nextBoundary(text, text.size()), text.size());
    EXPECT_EQ(previousBoundary(text, 0), 0U);
}

TEST(BoundariesTest, PairRegionalIndicatorsFromTheStart) {
    // Three indicators: a flag, then a lone one.
    const std::string text = "\U0001F1E9\U0001F1EA\U0001F1EB";
    EXPECT_EQ(nextBoundary(text, 0), 8U);
    EXPECT_EQ(nextBoundary(text, 8), 12U);
    // Pairing backwards from the end would join the last two indicators and answer 4. The pairs
    // have to be counted from the start of the run.
    EXPECT_EQ(previousBoundary(text, 12), 8U);
    EXPECT_EQ(previousBoundary(text, 8), 0U);
}

struct FitCase {
    const char* name;
    std::string text;
    int width;
    std::string fitted;
};

class FitToWidthTest : public ::testing::TestWithParam<FitCase> {};

// The result may be narrower than asked for, as it is not padded here, but never wider. A negative
// width counts as 0, hence the std::max.
TEST_P(FitToWidthTest, CutsAtAClusterBoundaryWithEllipsis) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitToWidth(c.text, c.width), c.fitted);
    EXPECT_LE(displayWidth(fitToWidth(c.text, c.width)), std::max(c.width, 0));
}

// Text that fits is returned as it is; otherwise one column is kept for the ellipsis and whole
// clusters fill the rest. Three wide characters in width 4 leave 3 columns, room for one of them,
// so the result is 3 columns wide. The thumb followed by x needs 3 columns; in width 2 only one is
// left beside the ellipsis, so nothing but the ellipsis remains.
INSTANTIATE_TEST_SUITE_P(
    Texts, FitToWidthTest,
    ::testing::Values(FitCase{"Fits", "abc", 3, "abc"}, FitCase{"Cut", "abcd", 3, "ab\u2026"},
                      FitCase{"OneColumn", "abc", 1, "\u2026"}, FitCase{"NoColumns", "abc", 0, ""},
                      FitCase{"NegativeWidth", "abc", -4, ""}, FitCase{"Empty", "", 3, ""},
                      FitCase{"WideFitsExactly", "\u674e\u96f7", 4, "\u674e\u96f7"},
                      // The ellipsis's column leaves no room for the second one.
                      FitCase{"WideCut", "\u674e\u96f7\u738b", 4, "\u674e\u2026"},
                      FitCase{"WideCutLeavesAGap", "\u674e\u96f7\u738b", 5, "\u674e\u96f7\u2026"},
                      FitCase{"CombiningStaysWithBase", "e\u0301e\u0301e\u0301", 2,
                              "e\u0301\u2026"},
                      FitCase{"EmojiNotHalved", "\U0001F44D\U0001F3FDx", 2, "\u2026"},
                      FitCase{"FamilyWhole", "a\U0001F468\u200D\U0001F469\u200D\U0001F467bc", 4,
                              "a\U0001F468\u200D\U0001F469\u200D\U0001F467\u2026"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoColumnCase {
    const char* name;
    std::string cluster;
    bool drawnInNoColumn;
    std::string standIn;
};

class NoColumnTest : public ::testing::TestWithParam<NoColumnCase> {};

TEST_P(NoColumnTest, TellsWhatATerminalDrawsInNoColumn) {
    const NoColumnCase& c = GetParam();
    EXPECT_EQ(drawnInNoColumn(c.cluster), c.drawnInNoColumn);
    if (c.drawnInNoColumn) {
        EXPECT_EQ(standInForNoColumn(c.cluster), c.standIn);
    }
}

// A mark counts only when it has no base: after a letter it shares the letter's column. Marks
// alone are kept and put on one dotted circle, however many they are, while the invisible spaces
// and joiners are replaced by a plain space.
INSTANTIATE_TEST_SUITE_P(Clusters, NoColumnTest,
                         ::testing::Values(NoColumnCase{"Letter", "a", false, ""},
                                           NoColumnCase{"LetterWithMark", "e\u0301", false, ""},
                                           NoColumnCase{"Wide", "\u674e", false, ""},
                                           NoColumnCase{"LoneMark", "\u0301", true, "\u25cc\u0301"},
                                           NoColumnCase{"LoneMarks", "\u0308\u0323", true,
                                                        "\u25cc\u0308\u0323"},
                                           NoColumnCase{"ZeroWidthSpace", "\u200b", true, " "},
                                           NoColumnCase{"WordJoiner", "\u2060", true, " "},
                                           NoColumnCase{"LoneJoiner", "\u200d", true, " "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClusterAtTest, ReadsOneClusterAndIsEmptyAtTheEnd) {
    const std::string text = "e\u0301\u674e";
    EXPECT_EQ(clusterAt(text, 0), (Cluster{0, 3, 1}));
    EXPECT_EQ(clusterAt(text, 3), (Cluster{3, 3, 2}));
    // At the end of the text the cluster has length 0, so a loop that steps by length would stand
    // still there and must stop on its own.
    EXPECT_EQ(clusterAt(text, 6), (Cluster{6, 0, 0}));
}

// The text holds a stray byte and a sequence broken off after two bytes. Its clusters must still
// follow one another without gap or overlap, and its width must be the one it has once cleaned, so
// measuring before or after cleaning gives the same columns.
TEST(ClusterAtTest, TextNotCleanStillCoversEveryByte) {
    const std::string text = "a\xff\xe2\x80\U0001F44D";
    std::size_t covered = 0;
    for (const Cluster& cluster : splitClusters(text)) {
        EXPECT_EQ(cluster.offset, covered);
        covered += cluster.length;
    }
    EXPECT_EQ(covered, text.size());
    EXPECT_EQ(displayWidth(text), displayWidth(cleanText(text)));
}

}  // namespace
}  // namespace tui::screen
