// The modern layer's dialog of seven widgets (two text fields, a check box, a
// radio group, a list box and two buttons, as in the form example): the time
// to draw it and take it away, the time to handle a key, and the bytes the
// terminal is sent for each move of the focus with Tab.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/ui.h>

#include "screen_recording.h"
#include "update_bytes.h"
#include "update_counters.h"

namespace {

namespace ui = tui::ui;
using tui::terminal::AmbiguousWidth;
using tui::terminal::ColourMode;

std::vector<std::string> mazeFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back((i < 10 ? "maze0" : "maze") + std::to_string(i) + ".lab");
    return names;
}

ui::Dialog sevenWidgets() {
    ui::Dialog dialog({.title = "New maze"});
    dialog.add(ui::TextField({.label = "Name", .labelWidth = 6, .width = 20, .maxLength = 20}),
               {.row = 1, .column = 2});
    dialog.add(ui::TextField({.label = "Rows",
                              .labelWidth = 6,
                              .width = 2,
                              .maxLength = 2,
                              .text = "10",
                              .accepts = ui::digitsOnly}),
               {.row = 3, .column = 2});
    dialog.add(ui::CheckBox({.label = "Show the walk", .checked = true}), {.row = 5, .column = 2});
    dialog.add(
        ui::RadioGroup({.title = "Speed", .choices = {"Slow", "Normal", "Fast"}, .chosen = 1}),
        {.row = 7, .column = 2});
    dialog.add(ui::ListBox({.title = "Maze", .entries = mazeFiles(), .rows = 5}),
               {.row = 1, .column = 32});
    dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 12, .column = 13});
    dialog.add(ui::Button({.label = "Cancel", .role = ui::ButtonRole::Cancel}),
               {.row = 12, .column = 23});
    return dialog;
}

// Every cell of the dialog written, and every cell it covered put back.
void dialogDrawnAndTakenAway(benchmark::State& state) {
    tui::HeadlessConsole console;
    tui::paintDesktop();
    ui::Dialog dialog = sevenWidgets();
    for (auto _ : state) {
        dialog.show();
        dialog.hide();
        benchmark::DoNotOptimize(tui::screenCells().data());
    }
}
BENCHMARK(dialogDrawnAndTakenAway)->Unit(benchmark::kMicrosecond);

// A key handled by the shown dialog, and what it changed drawn again: Tab
// moving the focus round the seven widgets, or a character typed into the
// Name field and taken out again.
void keyHandled(benchmark::State& state, bool typing) {
    tui::HeadlessConsole console;
    tui::paintDesktop();
    ui::Dialog dialog = sevenWidgets();
    dialog.show();
    const tui::KeyCode keys[] = {typing ? tui::keyForCharacter('m') : tui::keys::TAB,
                                 typing ? tui::keys::BACKSPACE : tui::keys::TAB};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dialog.handle(keys[next]));
        next ^= 1;
    }
}
BENCHMARK_CAPTURE(keyHandled, tab, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyHandled, typing, true)->Unit(benchmark::kMicrosecond);

// Tab fourteen times round the dialog, as a program run on the console.
int tabRound() {
    tui::paintDesktop();
    sevenWidgets().run();
    return 0;
}

constexpr const char* TABS = "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab";

const std::vector<bench::RecordedFrame>& tabFrames() {
    static const std::vector<bench::RecordedFrame> frames = bench::recordRun(tabRound, TABS);
    return frames;
}

// The bytes of every move of the focus; `largest_update` is the largest
// single move, `bytes_per_move` their mean.
void tabAcrossTheDialog(benchmark::State& state, ColourMode mode, AmbiguousWidth width) {
    const std::vector<bench::RecordedFrame>& frames = tabFrames();
    std::vector<bench::UpdateCost> costs;
    for (auto _ : state) {
        costs = bench::measureUpdates(frames, mode, width);
        benchmark::DoNotOptimize(costs.data());
    }
    const std::size_t firstMove = bench::firstFrameAfterKeys(frames, 1);
    const bench::SequenceCost moves = bench::sumUpdates(costs, firstMove, costs.size());
    bench::reportSequence(state, moves);
    state.counters["bytes_per_move"] =
        static_cast<double>(moves.sent) / static_cast<double>(costs.size() - firstMove);
}
BENCHMARK_CAPTURE(tabAcrossTheDialog, ansi16_narrow, ColourMode::Ansi16, AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tabAcrossTheDialog, truecolour_narrow, ColourMode::TrueColour,
                  AmbiguousWidth::Narrow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tabAcrossTheDialog, ansi16_unknown, ColourMode::Ansi16, AmbiguousWidth::Unknown)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
