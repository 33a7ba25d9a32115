// The screen model's costs: a row of grapheme-heavy text drawn through a
// canvas (every cluster split, measured and written), and the screen composed
// from a program's base and three layers with their shadows, at 80 x 25 and
// at 200 x 60.
#include <benchmark/benchmark.h>

#include <string>

#include <tui/screen/canvas.h>
#include <tui/screen/layers.h>
#include <tui/screen/text.h>

namespace {

using namespace tui::screen;

const Style TEXT{.foreground = Colour::Black, .background = Colour::LightGray};
const Style WINDOW{.foreground = Colour::White, .background = Colour::Blue};
const Style DESKTOP{.foreground = Colour::LightGray, .background = Colour::Blue};

// One piece of every kind of cluster the screen shows: Latin letters with
// precomposed and combining accents, CJK, an emoji with a skin tone, a family
// joined by ZWJ, a flag, Hangul and Hebrew; 25 clusters in 32 columns.
const std::string MIXED =
    "S\u00f8ren e\u0301 \u674e\u96f7 \U0001F44D\U0001F3FD "
    "\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E9\U0001F1EA "
    "\ud55c\uae00 \u05e9\u05dc\u05d5\u05dd ";

std::string repeatedTo(const std::string& piece, int columns) {
    std::string text;
    while (displayWidth(text) + displayWidth(piece) <= columns)
        text += piece;
    return text;
}

void setRowCounters(benchmark::State& state, const std::string& text) {
    state.counters["clusters"] = static_cast<double>(clusterCount(text));
    state.counters["columns"] = displayWidth(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A full 200-column row written through a canvas inset in the screen.
void graphemeRowDrawn(benchmark::State& state) {
    Surface surface({202, 60});
    const Canvas canvas = Canvas(surface).sub({1, 1, 200, 58});
    Canvas row = canvas.sub({0, 10, 200, 1});
    const std::string text = repeatedTo(MIXED, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.text({0, 0}, text, TEXT));
        benchmark::ClobberMemory();
    }
    setRowCounters(state, text);
}
BENCHMARK(graphemeRowDrawn);

// The same row cut to 120 columns with "…" and padded, as a label does.
void graphemeRowFitted(benchmark::State& state) {
    Surface surface({202, 60});
    Canvas row = Canvas(surface).sub({1, 11, 200, 1});
    const std::string text = repeatedTo(MIXED, 200);
    for (auto _ : state) {
        row.textInWidth({0, 0}, text, TEXT, 120);
        benchmark::ClobberMemory();
    }
    setRowCounters(state, text);
}
BENCHMARK(graphemeRowFitted);

// For comparison, a row of plain ASCII of the same width.
void asciiRowDrawn(benchmark::State& state) {
    Surface surface({202, 60});
    Canvas row = Canvas(surface).sub({1, 10, 200, 1});
    const std::string text = repeatedTo("The quick brown fox jumps over the lazy dog. ", 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.text({0, 0}, text, TEXT));
        benchmark::ClobberMemory();
    }
    setRowCounters(state, text);
}
BENCHMARK(asciiRowDrawn);

// A desktop and three layers as a program of the modern layer has them: a
// centred dialog, a pull-down and a message box over it, each with its shadow.
LayerStack threeLayers(Size size, std::string_view desktop) {
    LayerStack stack(size);
    stack.base().fill(stack.base().bounds(), Cell(desktop, 1, DESKTOP));
    const Rect screen{0, 0, size.width, size.height};
    const Rect areas[] = {centredIn(screen, {size.width * 3 / 5, size.height * 2 / 3}),
                          {2, 1, 24, 12},
                          centredIn(screen, {44, 8})};
    for (const Rect& area : areas) {
        const auto layer = stack.push(area, Shadow{});
        Canvas canvas(stack.surfaceOf(layer));
        canvas.fill(canvas.bounds(), WINDOW);
        canvas.frame(canvas.bounds(), WINDOW, FrameStyle::Double);
        canvas.title(canvas.bounds(), "Adressen \u674e\u96f7", WINDOW);
        for (int row = 1; row + 1 < area.height; ++row)
            canvas.text({2, row}, MIXED, WINDOW);
    }
    return stack;
}

// A clock ticking on the base under the layers: one cell of it changes, and
// the whole screen is composed again.
void layersComposedAfterATick(benchmark::State& state) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    LayerStack stack = threeLayers(size, "\u2591");
    Surface screen(size);
    stack.compose(screen);
    Canvas clock(stack.base(), {size.width - 8, 0, 8, 1});
    int tick = 0;
    for (auto _ : state) {
        clock.text({0, 0}, tick++ % 2 == 0 ? "12:00:01" : "12:00:02", DESKTOP);
        stack.compose(screen);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = size.width * size.height;
}
BENCHMARK(layersComposedAfterATick)->Args({80, 25})->Args({200, 60});

// Every cell of the screen different from the composition before: two stacks
// of different desktops composed in turn onto one screen.
void layersComposedEveryCellChanged(benchmark::State& state) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const LayerStack first = threeLayers(size, "\u2591");
    LayerStack second = threeLayers(size, "\u2592");
    for (const auto layer : {1U, 2U, 3U}) {
        Canvas canvas(second.surfaceOf(layer));
        canvas.fill(canvas.bounds(), TEXT);
    }
    Surface screen(size);
    bool even = true;
    for (auto _ : state) {
        (even ? first : second).compose(screen);
        even = !even;
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = size.width * size.height;
}
BENCHMARK(layersComposedEveryCellChanged)->Args({80, 25})->Args({200, 60});

}  // namespace

BENCHMARK_MAIN();
