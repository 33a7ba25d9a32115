// When a backend waiting for input wakes: at the caller's deadline or at the
// input queue's (a sequence half read is given up at its own), whichever
// comes first, both backends alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace tui::vt {

using WakeTime = std::optional<std::chrono::steady_clock::time_point>;

inline WakeTime earliest(WakeTime a, WakeTime b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The whole milliseconds left until then, rounded up (a wait never ends
// before its time), none once it has passed.
inline std::chrono::milliseconds timeUntil(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds{0});
}

}  // namespace tui::vt
