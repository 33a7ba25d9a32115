// The modern layer's dialog of seven widgets (two text fields, a check box, a
// radio group, a list box and two buttons, as in the form example) on the
// screen model: the time to show it as a layer and take it away, the time to
// handle a key and present what changed, and the cells each move of the focus
// with Tab changes on the screen.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <tui/screen/display.h>
#include <tui/ui.h>

namespace {

namespace ui = tui::ui;
namespace screen = tui::screen;

// A display that keeps what it is shown, as a backend keeps its last frame to
// find what changed; it has no input.
class FrameDisplay : public screen::Display {
  public:
    explicit FrameDisplay(screen::Size size) : size_(size), shown_(size) {}
    screen::Size size() const override { return size_; }
    void present(const screen::Surface& surface, std::optional<screen::Point>) override {
        shown_ = surface;
    }
    tui::InputEvent nextInput() override { throw std::logic_error("no input"); }
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds) override {
        return std::nullopt;
    }
    Clock::time_point now() const override { return {}; }
    const screen::Surface& shown() const { return shown_; }

  private:
    screen::Size size_;
    screen::Surface shown_;
};

void paintDesktop(screen::Surface& base) {
    base.fill(base.bounds(),
              screen::Cell("\u2591", 1,
                           {.foreground = ui::Colour::LightGray, .background = ui::Colour::Blue}));
}

int changedCells(const screen::Surface& before, const screen::Surface& after) {
    int changed = 0;
    for (int row = 0; row < after.size().height; ++row) {
        for (int column = 0; column < after.size().width; ++column)
            changed += before.at({column, row}) == after.at({column, row}) ? 0 : 1;
    }
    return changed;
}

std::vector<std::string> mazeFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back((i < 10 ? "maze0" : "maze") + std::to_string(i) + ".lab");
    return names;
}

ui::Dialog sevenWidgets(ui::Screen& screen) {
    ui::Dialog dialog(screen, {.title = "New maze"});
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

// Every cell of the dialog's layer written, and the layer taken away again;
// with `presented`, the screen composed and shown after each.
void dialogDrawnAndTakenAway(benchmark::State& state, bool presented) {
    FrameDisplay display({80, 25});
    ui::Screen screen(display);
    paintDesktop(screen.base());
    ui::Dialog dialog = sevenWidgets(screen);
    for (auto _ : state) {
        dialog.show();
        if (presented) screen.present();
        dialog.hide();
        if (presented) screen.present();
        benchmark::DoNotOptimize(display.shown().row(0).data());
    }
}
BENCHMARK_CAPTURE(dialogDrawnAndTakenAway, drawn, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dialogDrawnAndTakenAway, presented, true)->Unit(benchmark::kMicrosecond);

// The screen of 80 x 25 with the dialog open composed (the base, the layer
// and its shadow) and handed to the display.
void screenPresented(benchmark::State& state) {
    FrameDisplay display({80, 25});
    ui::Screen screen(display);
    paintDesktop(screen.base());
    ui::Dialog dialog = sevenWidgets(screen);
    dialog.show();
    for (auto _ : state) {
        screen.present();
        benchmark::DoNotOptimize(display.shown().row(0).data());
    }
}
BENCHMARK(screenPresented)->Unit(benchmark::kMicrosecond);

// A key handled by the shown dialog and what it changed drawn again on its
// layer: Tab moving the focus round the seven widgets, or a character typed
// into the Name field and taken out again.
void keyHandled(benchmark::State& state, bool typing) {
    FrameDisplay display({80, 25});
    ui::Screen screen(display);
    paintDesktop(screen.base());
    ui::Dialog dialog = sevenWidgets(screen);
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

// Tab fourteen times round the dialog: `cells_per_move` is the mean of the
// screen cells each move changes (what a backend that sends only changes
// has to send), `largest_move` the most.
void tabAcrossTheDialog(benchmark::State& state) {
    FrameDisplay display({80, 25});
    ui::Screen screen(display);
    paintDesktop(screen.base());
    ui::Dialog dialog = sevenWidgets(screen);
    dialog.show();
    int total = 0;
    int largest = 0;
    for (auto _ : state) {
        total = 0;
        largest = 0;
        screen.present();
        for (int move = 0; move < 14; ++move) {
            const screen::Surface before = display.shown();
            dialog.handle(tui::keys::TAB);
            screen.present();
            const int changed = changedCells(before, display.shown());
            total += changed;
            largest = std::max(largest, changed);
        }
    }
    state.counters["cells_per_move"] = total / 14.0;
    state.counters["largest_move"] = largest;
}
BENCHMARK(tabAcrossTheDialog)->Unit(benchmark::kMicrosecond);

// A centred dialog laid out again for a new size: the form's resize reflow.
void resizeReflow(benchmark::State& state) {
    FrameDisplay display({80, 25});
    ui::Screen screen(display);
    ui::Dialog dialog = sevenWidgets(screen);
    dialog.show();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        screen.resize(wide ? ui::Size{200, 60} : ui::Size{80, 25});
        paintDesktop(screen.base());
        screen.present();
        benchmark::DoNotOptimize(display.shown().row(0).data());
    }
}
BENCHMARK(resizeReflow)->Unit(benchmark::kMicrosecond);

}  // namespace
