// What mazewalk sends to a terminal: the Demo at speed 10, the pull-down
// menus opened and closed, and the desktop painted over a blank screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>

#include <tui/painting.h>

#include "mazewalk_app.h"
#include "screen_recording.h"
#include "update_bytes.h"
#include "update_counters.h"

namespace {

using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

// A recorded run and the frames of it that are measured: [first, end).
struct Recording {
    std::vector<bench::RecordedFrame> frames;
    std::size_t first = 0;
};

// Speed 10 through Options, back to the bar, then Enter on "Demo"; the
// recording ends when the painted way waits for its key.
constexpr const char* SPEED_TEN = "Right Right Enter Enter Backspace 1 0 Enter Esc Left Left";
constexpr std::size_t SPEED_TEN_KEYS = 11;

const Recording& demoRecording() {
    static const Recording recording{
        bench::recordRun(mazewalk::run, std::string(SPEED_TEN) + " Enter"), 0};
    static const Recording measured{
        recording.frames, bench::firstFrameAfterKeys(recording.frames, SPEED_TEN_KEYS + 1)};
    return measured;
}

// Design, then Options and the File menu nested in it, each opened and
// closed again; measured from the first key on.
const Recording& menusRecording() {
    static const Recording recording{
        bench::recordRun(mazewalk::run, "Right Enter Esc Right Enter Down Down Enter Esc Esc"), 0};
    static const Recording measured{recording.frames,
                                    bench::firstFrameAfterKeys(recording.frames, 1)};
    return measured;
}

// The desktop alone, painted over the console's blank screen.
const Recording& desktopRecording() {
    static const Recording recording = [] {
        bench::RecordingConsole console;
        tui::paintDesktop();
        tui::presentScreen();
        return Recording{console.frames(), 0};
    }();
    return recording;
}

std::vector<bench::UpdateCost> measureRepeatedly(benchmark::State& state,
                                                 const Recording& recording, ColourMode mode,
                                                 AmbiguousWidth width) {
    std::vector<bench::UpdateCost> costs;
    for (auto _ : state) {
        costs = bench::measureUpdates(recording.frames, mode, width);
        benchmark::DoNotOptimize(costs.data());
    }
    return costs;
}

// `largest_update` here is the largest single walker step: every frame
// between the one that opens the maze window and the painted way.
void mazewalkDemoAtSpeedTen(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    const Recording& recording = demoRecording();
    const std::vector<bench::UpdateCost> costs = measureRepeatedly(state, recording, mode, width);
    bench::reportSequence(state, bench::sumUpdates(costs, recording.first, costs.size()));
    const bench::SequenceCost steps =
        bench::sumUpdates(costs, recording.first + 1, costs.size() - 1);
    state.counters["largest_update"] = static_cast<double>(steps.largestSent);
    state.counters["walker_steps"] = static_cast<double>(steps.updatesSent);
}

// The largest update among those that answered the given keys (0 is the
// first key of the recording).
std::size_t largestAnswer(const Recording& recording, const std::vector<bench::UpdateCost>& costs,
                          std::initializer_list<std::size_t> keys) {
    std::size_t largest = 0;
    for (const std::size_t key : keys) {
        const std::size_t first = bench::firstFrameAfterKeys(recording.frames, key + 1);
        const std::size_t end = bench::firstFrameAfterKeys(recording.frames, key + 2);
        largest = std::max(largest, bench::sumUpdates(costs, first, end).largestSent);
    }
    return largest;
}

// Besides the totals, the highlight moved by one entry: `bar_move` for the
// two Rights on the menu bar, `pull_down_move` for the two Downs in Options.
void mazewalkPullDownMenus(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    const Recording& recording = menusRecording();
    const std::vector<bench::UpdateCost> costs = measureRepeatedly(state, recording, mode, width);
    bench::reportSequence(state, bench::sumUpdates(costs, recording.first, costs.size()));
    state.counters["bar_move"] = static_cast<double>(largestAnswer(recording, costs, {0, 3}));
    state.counters["pull_down_move"] = static_cast<double>(largestAnswer(recording, costs, {5, 6}));
}

void mazewalkDesktop(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    const Recording& recording = desktopRecording();
    const std::vector<bench::UpdateCost> costs = measureRepeatedly(state, recording, mode, width);
    bench::reportSequence(state, bench::sumUpdates(costs, recording.first, costs.size()));
}

// _narrow: a terminal that said it draws ambiguous glyphs one column wide;
// _unknown: one that did not answer, so every such glyph is followed by a
// placement.
BENCHMARK_CAPTURE(mazewalkDemoAtSpeedTen, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDemoAtSpeedTen, ansi16_unknown, ColourMode::Ansi16,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDemoAtSpeedTen, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDemoAtSpeedTen, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkPullDownMenus, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkPullDownMenus, ansi16_unknown, ColourMode::Ansi16,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkPullDownMenus, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkPullDownMenus, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDesktop, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDesktop, ansi16_unknown, ColourMode::Ansi16, AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDesktop, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mazewalkDesktop, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
