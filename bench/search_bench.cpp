// The path search on its own: an open 20 x 30 grid, searched corner to
// corner with no delay and no drawing, and the allocations made meanwhile.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "maze_grid.h"
#include "path_search.h"

namespace {

void enterWithoutDrawing(std::int16_t, std::int16_t) {}

void prepareOpenGrid() {
    mazewalk::resetProgramState();
    mazewalk::createMaze(mazewalk::program.maze, mazewalk::MAX_ROWS, mazewalk::MAX_COLUMNS);
    mazewalk::program.targetRow = mazewalk::MAX_ROWS - 1;
    mazewalk::program.targetColumn = mazewalk::MAX_COLUMNS - 1;
}

// A zero below means something only if an allocation does show.
bool allocationsAreCounted() {
    const std::size_t before = bench::allocationCount();
    int* probe = new int(1);
    benchmark::DoNotOptimize(probe);
    delete probe;
    return bench::allocationCount() > before;
}

// `allocations` counts operator new calls inside the searches only;
// resetMaze between them puts the grid back and is timed with them.
void searchOpenGrid(benchmark::State& state) {
    if (!allocationsAreCounted()) {
        state.SkipWithError("operator new is not counted in this binary");
        return;
    }
    prepareOpenGrid();
    std::size_t allocations = 0;
    std::size_t waysFound = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount();
        const bool found = mazewalk::searchWay(enterWithoutDrawing);
        allocations += bench::allocationCount() - before;
        waysFound += found ? 1 : 0;
        mazewalk::resetMaze(mazewalk::program.maze);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["ways_found"] =
        benchmark::Counter(static_cast<double>(waysFound), benchmark::Counter::kAvgIterations);
    mazewalk::resetProgramState();
}

BENCHMARK(searchOpenGrid)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
