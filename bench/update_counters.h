// Reporting a sequence's cost as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include "update_bytes.h"

namespace bench {

// bytes, lower_bound, ratio (bytes / lower_bound), after_ambiguous (the
// bytes of CHA placements right after a glyph of ambiguous width), updates
// and largest_update.
inline void reportSequence(benchmark::State& state, const SequenceCost& cost) {
    state.counters["bytes"] = static_cast<double>(cost.sent);
    state.counters["lower_bound"] = static_cast<double>(cost.bound);
    state.counters["ratio"] = cost.ratio();
    state.counters["after_ambiguous"] = static_cast<double>(cost.afterAmbiguous);
    state.counters["updates"] = static_cast<double>(cost.updatesSent);
    state.counters["largest_update"] = static_cast<double>(cost.largestSent);
}

}  // namespace bench
