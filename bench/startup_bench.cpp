// The real programs on a pseudo-terminal: the time from fork to the end of
// the first frame written, and the peak resident memory of mazewalk.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "pty_child.h"

namespace {

using namespace std::chrono_literals;

// The end of the synchronized-output bracket closes every frame.
constexpr std::string_view FRAME_END = "\x1b[?2026l";

// Before its first frame a program asks the terminal where one glyph of
// ambiguous width, written at the top left cell, left the cursor; the
// benchmark answers as a terminal that draws it one column wide. Without an
// answer the first frame would wait out the program's whole wait for one.
constexpr std::string_view WIDTH_QUESTION = "\x1b[6n";
constexpr std::string_view NARROW_ANSWER = "\x1b[1;2R";

// Waits for the first frame, answering the width question on the way unless
// the terminal played is one that never answers; when the frame was complete,
// or nothing within the timeout.
std::optional<bench::PtyChild::Clock::time_point> firstFrame(bench::PtyChild& child,
                                                             bool answers = true) {
    if (answers) {
        if (!child.waitForOutput(WIDTH_QUESTION, 2s)) return std::nullopt;
        child.type(NARROW_ANSWER);
    }
    return child.waitForOutput(FRAME_END, 2s);
}

constexpr std::string_view RIGHT = "\x1b[C";
constexpr std::string_view LEFT = "\x1b[D";
constexpr std::string_view ENTER = "\r";
constexpr std::string_view BACKSPACE = "\x7f";
constexpr std::string_view ESC = "\x1b";

// Only the maze window shows the smiley, U+263A.
constexpr std::string_view WALKER = "\u263A";

// Memory as two counters: `peak_rss_kb`, the program's own high-water mark
// (VmHWM, read just before it ends), and `ru_maxrss_kb`, what getrusage
// reports for the child, which also counts the benchmark's pages the child
// held between fork and exec.
struct PeakMemory {
    long ownKilobytes = 0;
    long rusageKilobytes = 0;

    void take(long own, const std::optional<rusage>& usage) {
        ownKilobytes = std::max(ownKilobytes, own);
        if (usage) rusageKilobytes = std::max(rusageKilobytes, usage->ru_maxrss);
    }
    void report(benchmark::State& state) const {
        state.counters["peak_rss_kb"] = static_cast<double>(ownKilobytes);
        state.counters["ru_maxrss_kb"] = static_cast<double>(rusageKilobytes);
    }
};

// A pseudo-terminal or a fork that cannot be had ends the benchmark with an
// error instead of throwing through the benchmark library.
template <typename Body>
void reportingFailures(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void runStartsUntilFirstFrame(benchmark::State& state, const char* program, bool trueColour,
                              bool answers, PeakMemory& memory) {
    for (auto _ : state) {
        bench::PtyChild child(program, trueColour);
        const auto frameEnd = firstFrame(child, answers);
        if (!frameEnd) {
            state.SkipWithError("no frame within two seconds");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*frameEnd - child.started()).count());
        const long own = child.peakResidentKilobytes();
        memory.take(own, child.end(SIGTERM));
    }
}

void startUntilFirstFrame(benchmark::State& state, const char* program, bool trueColour,
                          bool answers = true) {
    PeakMemory memory;
    reportingFailures(
        state, [&] { runStartsUntilFirstFrame(state, program, trueColour, answers, memory); });
    memory.report(state);
}

// A key and the time the program needs to take it in and redraw. A lone Esc
// is told from a sequence by the pause after it.
void press(bench::PtyChild& child, std::string_view key) {
    child.type(key);
    child.drain(key == ESC ? 80ms : 20ms);
}

// A whole session of mazewalk: speed 10 through Options, the Demo walked and
// its way painted, a key to close it and Esc on the bar to end.
void runSessions(benchmark::State& state, bool trueColour, PeakMemory& memory) {
    for (auto _ : state) {
        bench::PtyChild child(MAZEWALK_PATH, trueColour);
        if (!firstFrame(child)) {
            state.SkipWithError("no frame within two seconds");
            break;
        }
        for (const std::string_view key :
             {RIGHT, RIGHT, ENTER, ENTER, BACKSPACE, std::string_view("1"), std::string_view("0"),
              ENTER, ESC, LEFT, LEFT, ENTER}) {
            press(child, key);
        }
        if (!child.waitForOutput(WALKER, 2s)) {
            state.SkipWithError("the demo drew no walker");
            break;
        }
        press(child, " ");
        const long own = child.peakResidentKilobytes();
        child.type(ESC);
        const auto usage = child.awaitExit(2s);
        if (!usage) {
            state.SkipWithError("mazewalk did not end on Esc");
            break;
        }
        memory.take(own, usage);
    }
}

void mazewalkSessionMemory(benchmark::State& state, bool trueColour) {
    PeakMemory memory;
    reportingFailures(state, [&] { runSessions(state, trueColour, memory); });
    memory.report(state);
}

void startup(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(startUntilFirstFrame, mazewalk_ansi16, MAZEWALK_PATH, false)->Apply(startup);
BENCHMARK_CAPTURE(startUntilFirstFrame, mazewalk_truecolour, MAZEWALK_PATH, true)->Apply(startup);
BENCHMARK_CAPTURE(startUntilFirstFrame, menudemo_ansi16, MENUDEMO_PATH, false)->Apply(startup);
// A terminal that never answers the width question: the first frame waits
// out the program's wait for the answer.
BENCHMARK_CAPTURE(startUntilFirstFrame, mazewalk_ansi16_no_answer, MAZEWALK_PATH, false, false)
    ->Apply(startup)
    ->Iterations(20);
BENCHMARK_CAPTURE(mazewalkSessionMemory, ansi16, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mazewalkSessionMemory, truecolour, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
