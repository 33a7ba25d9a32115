// The renderer on surfaces of the whole window: a change of every cell of a
// 200 x 60 screen in 24-bit colour (and in 256 and 16), and a row heavy
// with grapheme clusters, each against its lower bound (update_bytes.h) and
// timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tui/screen/surface.h>

#include "update_bytes.h"
#include "vt/screen_renderer.h"

namespace {

using tui::screen::Cell;
using tui::screen::Colour;
using tui::screen::Size;
using tui::screen::Style;
using tui::screen::Surface;
using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

constexpr Size WHOLE{200, 60};

// Text over a gradient: every cell its own background, the text's colour
// changing along each row; the second frame differs in every cell.
Surface gradient(int phase) {
    Surface surface(WHOLE);
    const std::string text = "The quick brown fox jumps over the lazy dog. ";
    for (int row = 0; row < WHOLE.height; ++row) {
        for (int column = 0; column < WHOLE.width; ++column) {
            const auto red = static_cast<std::uint8_t>((column * 255 / WHOLE.width + phase) % 256);
            const auto green = static_cast<std::uint8_t>((row * 255 / WHOLE.height + phase) % 256);
            const auto blue = static_cast<std::uint8_t>(128 + phase);
            const Style style{Colour::rgb(255, static_cast<std::uint8_t>(column % 8 * 32), 0),
                              Colour::rgb(red, green, blue)};
            const char character =
                text[static_cast<std::size_t>(column + row + phase) % text.size()];
            surface.set({column, row}, Cell(std::string_view(&character, 1), 1, style));
        }
    }
    return surface;
}

// Clusters of every kind: a letter with a combining accent, an emoji with a
// skin tone, a CJK letter, a flag, a family joined by ZWJ, a letter beyond
// code page 437; the second frame moves them by one cluster.
Surface graphemeRow(int phase) {
    struct Sample {
        const char* text;
        int width;
    };
    static const Sample SAMPLES[] = {
        {"e\xcc\x81", 1},
        {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 2},
        {"\xe6\x9d\x8e", 2},
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 2},
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 2},
        {"\xc5\x82", 1},
    };
    Surface surface({WHOLE.width, 1});
    const Style style{Colour::White, Colour::Blue};
    int column = 0;
    for (int at = phase; column < WHOLE.width; ++at) {
        const Sample& sample = SAMPLES[static_cast<std::size_t>(at) % std::size(SAMPLES)];
        if (column + sample.width > WHOLE.width) break;
        surface.set({column, 0}, Cell(sample.text, sample.width, style));
        column += sample.width;
    }
    return surface;
}

void renderAlternately(benchmark::State& state, const Surface& first, const Surface& second,
                       ColourMode mode, AmbiguousWidth width) {
    tui::terminal::ScreenRenderer renderer(mode, width);
    renderer.setWideWidths({2, 2});
    renderer.setRunCapabilities(tui::terminal::runCapabilitiesFor(bench::MEASURED_TERMINAL));
    renderer.assumeErased(first.size());
    bench::SurfaceLowerBound bound(mode);
    bound.assumeErased(first.size());
    std::string update;
    renderer.render(first, std::nullopt, update);
    bound.next(first);
    std::size_t sent = 0;
    std::size_t least = 0;
    bool showSecond = true;
    for (auto _ : state) {
        const Surface& next = showSecond ? second : first;
        renderer.render(next, std::nullopt, update);
        benchmark::DoNotOptimize(update.data());
        state.PauseTiming();
        sent += update.size();
        least += bound.next(next);
        state.ResumeTiming();
        showSecond = !showSecond;
    }
    state.counters["bytes_per_update"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = least == 0 ? 0.0 : static_cast<double>(sent) / least;
}

void fullScreenChange(benchmark::State& state, ColourMode mode) {
    renderAlternately(state, gradient(0), gradient(7), mode, AmbiguousWidth::Narrow);
}

void graphemeHeavyRow(benchmark::State& state, AmbiguousWidth width) {
    renderAlternately(state, graphemeRow(0), graphemeRow(1), ColourMode::TrueColour, width);
}

void timing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(fullScreenChange, truecolour_200x60, ColourMode::TrueColour)->Apply(timing);
BENCHMARK_CAPTURE(fullScreenChange, palette256_200x60, ColourMode::Palette256)->Apply(timing);
BENCHMARK_CAPTURE(fullScreenChange, ansi16_200x60, ColourMode::Ansi16)->Apply(timing);
BENCHMARK_CAPTURE(graphemeHeavyRow, narrow, AmbiguousWidth::Narrow)->Apply(timing);

}  // namespace

BENCHMARK_MAIN();
