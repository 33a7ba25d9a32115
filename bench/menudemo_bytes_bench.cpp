// What menudemo sends to a terminal while the bar is walked right eight times
// and left eight times, from the first frame on.
#include <benchmark/benchmark.h>

#include "menudemo.h"
#include "screen_recording.h"
#include "update_bytes.h"
#include "update_counters.h"

namespace {

using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

constexpr const char* WALK =
    "Right Right Right Right Right Right Right Right "
    "Left Left Left Left Left Left Left Left";

const std::vector<bench::RecordedFrame>& walkFrames() {
    static const std::vector<bench::RecordedFrame> frames = bench::recordRun(menudemo::run, WALK);
    return frames;
}

// The whole walk; `largest_update` is the largest frame after the first
// key, that is the largest single move of the highlight.
void menudemoBarWalk(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    const std::vector<bench::RecordedFrame>& frames = walkFrames();
    std::vector<bench::UpdateCost> costs;
    for (auto _ : state) {
        costs = bench::measureUpdates(frames, mode, width);
        benchmark::DoNotOptimize(costs.data());
    }
    bench::reportSequence(state, bench::sumUpdates(costs, 0, costs.size()));
    const std::size_t firstMove = bench::firstFrameAfterKeys(frames, 1);
    const bench::SequenceCost moves = bench::sumUpdates(costs, firstMove, costs.size());
    state.counters["largest_update"] = static_cast<double>(moves.largestSent);
    state.counters["highlight_updates"] = static_cast<double>(moves.updatesSent);
}

// _narrow: a terminal that said it draws ambiguous glyphs one column wide;
// _unknown: one that did not answer, so every such glyph is followed by a
// placement.
BENCHMARK_CAPTURE(menudemoBarWalk, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(menudemoBarWalk, ansi16_unknown, ColourMode::Ansi16, AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(menudemoBarWalk, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(menudemoBarWalk, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
