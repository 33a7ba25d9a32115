// Reporting a sequence's cost as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include "update_bytes.h"

namespace bench {

// bytes, lower_bound, ratio (bytes / lower_bound), updates and largest_update.
inline void reportSequence(benchmark::State& state, const SequenceCost& cost) {
    state.counters["bytes"] = static_cast<double>(cost.sent);
    state.counters["lower_bound"] = static_cast<double>(cost.bound);
    state.counters["ratio"] = cost.ratio();
    state.counters["updates"] = static_cast<double>(cost.updatesSent);
    state.counters["largest_update"] = static_cast<double>(cost.largestSent);
}

}  // namespace bench
