// Reading a surface in tests: rows as text, cells by style.
#pragma once

#include <string>

#include <tui/screen/colour.h>
#include <tui/screen/surface.h>

namespace tui::testing {

// Columns first to last (inclusive) of a row, cluster after cluster (a wide
// character once, its continuation adding nothing).
inline std::string rowText(const screen::Surface& surface, int row, int first = 0,
                           int last = -1) {
    if (last < 0) last = surface.size().width - 1;
    std::string text;
    for (int column = first; column <= last; ++column)
        text += surface.at({column, row}).text();
    return text;
}

// The style of a cell in two of the sixteen colours.
inline screen::Style sixteen(int foreground, int background) {
    return {.foreground = screen::Colour::sixteen(static_cast<std::uint8_t>(foreground)),
            .background = screen::Colour::sixteen(static_cast<std::uint8_t>(background))};
}

// Whether any row of the surface holds the text.
inline bool showsText(const screen::Surface& surface, const std::string& text) {
    for (int row = 0; row < surface.size().height; ++row) {
        if (rowText(surface, row).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tui::testing
