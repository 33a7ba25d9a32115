// Small helpers shared by the screen tests.
#pragma once

#include <cstdint>

#include <tui/console.h>

namespace tui::testing {

// Fills the screen so that nearly every cell differs from its neighbours in
// character and attribute: a restore that misses or shifts a cell shows.
inline void fillWithPattern() {
    ScreenArray& cells = screenCells();
    for (int i = 0; i < SCREEN_CELLS; ++i) {
        cells[i] = makeCell(static_cast<std::uint8_t>('!' + i % 90),
                            static_cast<std::uint8_t>(i * 7 % 251));
    }
}

}  // namespace tui::testing
