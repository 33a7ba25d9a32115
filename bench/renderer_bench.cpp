// The time the ScreenRenderer takes to build one update from the cell array:
// a change of every cell, and a change of one cell. Both alternate between
// two screens, so every iteration has the same work to do.
#include <benchmark/benchmark.h>

#include <string>

#include <tui/painting.h>

#include "screen_recording.h"
#include "vt/screen_renderer.h"

namespace {

using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

// The desktop and the tiles differ in every one of the 2,000 cells.
struct TwoScreens {
    tui::ScreenArray first{};
    tui::ScreenArray second{};
};

TwoScreens fullScreenChange() {
    bench::RecordingConsole console;
    TwoScreens screens;
    tui::paintDesktop();
    screens.first = tui::screenCells();
    tui::paintTiles(0);
    screens.second = tui::screenCells();
    return screens;
}

TwoScreens oneCellChange() {
    bench::RecordingConsole console;
    TwoScreens screens;
    tui::paintDesktop();
    screens.first = tui::screenCells();
    tui::writeCell(40, 12, tui::makeCell('A', 0x1E));
    screens.second = tui::screenCells();
    return screens;
}

void renderAlternately(benchmark::State& state, const TwoScreens& screens, ColourMode mode,
                       AmbiguousWidth width) {
    tui::terminal::ScreenRenderer renderer(mode, width);
    const tui::ScreenView first{screens.first, std::nullopt, false, 0x07};
    const tui::ScreenView second{screens.second, std::nullopt, false, 0x07};
    std::string update;
    renderer.render(first, update);
    std::size_t bytes = 0;
    bool showSecond = true;
    for (auto _ : state) {
        renderer.render(showSecond ? second : first, update);
        benchmark::DoNotOptimize(update.data());
        bytes += update.size();
        showSecond = !showSecond;
    }
    state.counters["bytes_per_update"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void renderFullScreenChange(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    renderAlternately(state, fullScreenChange(), mode, width);
}

void renderOneCellChange(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    renderAlternately(state, oneCellChange(), mode, width);
}

// Medians over repetitions, as the targets are stated.
void timing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// _narrow: ambiguous glyphs known to be one column wide; _unknown: a
// placement after each of them.
BENCHMARK_CAPTURE(renderFullScreenChange, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderFullScreenChange, ansi16_unknown, ColourMode::Ansi16,
                  AmbiguousWidth::Unknown)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderFullScreenChange, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderFullScreenChange, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderOneCellChange, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderOneCellChange, ansi16_unknown, ColourMode::Ansi16, AmbiguousWidth::Unknown)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderOneCellChange, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Apply(timing);
BENCHMARK_CAPTURE(renderOneCellChange, truecolour_unknown, ColourMode::TrueColour,
                  AmbiguousWidth::Unknown)
    ->Apply(timing);

}  // namespace

BENCHMARK_MAIN();
