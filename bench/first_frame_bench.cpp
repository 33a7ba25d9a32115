// Exec to the first whole frame of one screen, the form's, side by side on
// one pseudo-terminal harness: a program on the terminal Display, which
// draws before it asks the terminal anything, and the same screen drawn with
// ncurses, which asks nothing. The benchmark answers no question: the time
// runs from fork to the arrival of the mark both draw last.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <exception>

#include "form_screen.h"
#include "pty_child.h"

namespace {

using namespace std::chrono_literals;

void firstFrame(benchmark::State& state, const char* program, bool trueColour) {
    try {
        for (auto _ : state) {
            bench::PtyChild child(program, trueColour, true);
            const auto marked = child.waitForOutput(bench::form::MARK, 2s);
            if (!marked) {
                state.SkipWithError("no frame within two seconds");
                break;
            }
            state.SetIterationTime(
                std::chrono::duration<double>(*marked - child.started()).count());
            child.end(SIGTERM);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void startup(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(firstFrame, display_ansi16, FIRST_FRAME_DISPLAY_PATH, false)->Apply(startup);
BENCHMARK_CAPTURE(firstFrame, ncurses_ansi16, FIRST_FRAME_NCURSES_PATH, false)->Apply(startup);
BENCHMARK_CAPTURE(firstFrame, display_truecolour, FIRST_FRAME_DISPLAY_PATH, true)->Apply(startup);

}  // namespace

BENCHMARK_MAIN();
