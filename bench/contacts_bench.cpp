// The contacts example with a book of 10,000: a key handled in the list (the
// choice moved, the list drawn, the screen composed and presented), the first
// screen from the file, and the whole screen laid out again on a resize.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <tui/headless_console.h>

#include "contacts.h"

namespace {

constexpr int CONTACTS = 10000;
constexpr int INPUTS = 1000;

std::string bookText() {
    std::string text;
    for (int i = 0; i < CONTACTS; ++i) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "Contact %05d \xe6\x9d\x8e\xe9\x9b\xb7\t+1 555 %04d\tmobile\n", i, i % 10000);
        text += line;
    }
    return text;
}

contacts::Opened book() {
    return {"/dev/null/unsaved.tsv", contacts::parseBook(bookText())};
}

std::string noon() {
    return "12:00:00";
}

// Every input comes a millisecond after the one before, so that each is a
// turn of its own: handled, then the screen shown.
void runInputs(benchmark::State& state,
               const std::function<void(tui::HeadlessConsole&, int)>& input,
               tui::screen::Size size) {
    const contacts::Opened opened = book();
    for (auto _ : state) {
        state.PauseTiming();
        tui::HeadlessConsole console(size);
        for (int i = 0; i < INPUTS; ++i) {
            console.pause(1);
            input(console, i);
        }
        console.pressKeys("Esc");
        contacts::Opened copy = opened;
        state.ResumeTiming();
        benchmark::DoNotOptimize(contacts::run(console, std::move(copy), noon));
    }
    state.SetItemsProcessed(state.iterations() * INPUTS);
}

void keyInTheList(benchmark::State& state) {
    runInputs(
        state,
        [](tui::HeadlessConsole& console, int i) { console.pressKeys(i % 2 == 0 ? "Down" : "Up"); },
        tui::screen::Size{80, 25});
}
BENCHMARK(keyInTheList)->Unit(benchmark::kMicrosecond);

void resizeReflow(benchmark::State& state) {
    runInputs(
        state,
        [](tui::HeadlessConsole& console, int i) {
            if (i % 2 == 0) {
                console.resize(140, 45);
            } else {
                console.resize(80, 25);
            }
        },
        tui::screen::Size{80, 25});
}
BENCHMARK(resizeReflow)->Unit(benchmark::kMicrosecond);

// From the file to the first screen shown, and out again on Esc.
void firstScreen(benchmark::State& state) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "contacts-bench-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::string path = directory + "/book.tsv";
    std::ofstream(path, std::ios::binary) << bookText();
    for (auto _ : state) {
        state.PauseTiming();
        tui::HeadlessConsole console(tui::screen::Size{80, 25});
        console.pressKeys("Esc");
        std::ostringstream errors;
        state.ResumeTiming();
        benchmark::DoNotOptimize(contacts::main(console, {path}, errors, noon));
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(firstScreen)->Unit(benchmark::kMillisecond);

}  // namespace
