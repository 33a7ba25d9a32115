// The real programs on a pseudo-terminal: the time from fork to the end of
// the first frame written, and the peak resident memory of mazewalk.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "pty_child.h"
#include "vt/escapes.h"

namespace {

using namespace std::chrono_literals;

namespace escapes = tui::terminal::escapes;

// The end of the synchronized-output bracket closes every frame.
constexpr std::string_view FRAME_END = escapes::SYNC_END;

// Before anything else a program asks where the cursor is; before its first
// frame it writes © and § where the frame draws (the top left cells), asks
// where they left the cursor, and asks for the device attributes. The
// benchmark answers as a UTF-8 terminal that draws ambiguous glyphs one
// column wide and had its cursor at the top left, or as one that answers
// only the device attributes, or not at all: then the first frame waits out
// the program's whole wait for the answers.
enum class Answers { All, DeviceAttributesOnly, None };

constexpr std::string_view HOME_ANSWER = "\x1b[1;1R";
constexpr std::string_view GLYPH_QUESTION = "\xc2\xa9\xc2\xa7\x1b[6n";
constexpr std::string_view NARROW_ANSWER = "\x1b[1;3R";
constexpr std::string_view ATTRIBUTES_ANSWER = "\x1b[?62;22c";

// Waits for the first frame, answering the questions on the way as the
// terminal played does; when the frame was complete, or nothing within the
// timeout.
std::optional<bench::PtyChild::Clock::time_point> firstFrame(bench::PtyChild& child,
                                                             Answers answers = Answers::All) {
    if (answers == Answers::All) {
        if (!child.waitForOutput(escapes::REQUEST_POSITION, 2s)) return std::nullopt;
        child.type(HOME_ANSWER);
        if (!child.waitForOutput(GLYPH_QUESTION, 2s)) return std::nullopt;
        child.type(NARROW_ANSWER);
    }
    if (answers != Answers::None) {
        if (!child.waitForOutput(escapes::REQUEST_DEVICE_ATTRIBUTES, 2s)) return std::nullopt;
        child.type(ATTRIBUTES_ANSWER);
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
                              Answers answers, PeakMemory& memory) {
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
                          Answers answers = Answers::All) {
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
// A terminal that answers only the device attributes: the first frame goes
// out as soon as that answer is in.
BENCHMARK_CAPTURE(startUntilFirstFrame, mazewalk_ansi16_attributes_only, MAZEWALK_PATH, false,
                  Answers::DeviceAttributesOnly)
    ->Apply(startup)
    ->Iterations(20);
// A terminal that never answers the width question: the first frame waits
// out the program's wait for the answer.
BENCHMARK_CAPTURE(startUntilFirstFrame, mazewalk_ansi16_no_answer, MAZEWALK_PATH, false,
                  Answers::None)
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
