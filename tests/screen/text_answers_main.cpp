// What the text functions answer for a table of texts, one line each: built
// natively and for the web page, the two must print the same, so that a page
// and a terminal program agree on every cluster and every column.
#include <cstdio>
#include <string>
#include <string_view>

#include <tui/screen/text.h>

namespace {

const char* const TEXTS[] = {
    "plain ASCII",
    "S\u00f8ren e\u0301 \u0142 \u010d \u0151 \u015f",
    "\u674e\u96f7 \ud55c\uae00 \u1112\u1161\u11ab \u3042",
    "\U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 \u2764\uFE0F",
    "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EC",
    "\u05e9\u05dc\u05d5\u05dd \u0633\u0644\u0627\u0645 \u0915\u094d\u0937\u093f",
    "\u0301\u200B\u00AD\u2060a\u0308\u0323",
    "a\x1b[2J\x7f\xc2\x85\xff\xe2\x80\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
};

void answer(std::string_view text) {
    const std::string clean = tui::screen::cleanText(text);
    std::printf("width %d, %zu clusters:", tui::screen::displayWidth(clean),
                tui::screen::clusterCount(clean));
    for (const tui::screen::Cluster& cluster : tui::screen::splitClusters(clean))
        std::printf(" %zu+%zu/%d", cluster.offset, cluster.length, cluster.width);
    for (int width : {1, 3, 6})
        std::printf(" | %d: %zu bytes", width, tui::screen::fitToWidth(clean, width).size());
    std::printf("\n");
}

}  // namespace

int main() {
    for (const char* text : TEXTS)
        answer(text);
    return 0;
}
