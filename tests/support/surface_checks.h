// Looking for what a surface shows, for the tests of the application layer.
#pragma once

#include <cstdint>
#include <string>

#include <tui/screen/colour.h>
#include <tui/screen/surface.h>

#include "surface_text.h"

namespace tui::testing {

// The style of a cell in two of the sixteen colours.
inline screen::Style sixteen(int foreground, int background) {
    return {.foreground = screen::Colour::sixteen(static_cast<std::uint8_t>(foreground)),
            .background = screen::Colour::sixteen(static_cast<std::uint8_t>(background))};
}

// Whether any row of the surface holds the text.
inline bool showsText(const screen::Surface& surface, const std::string& text) {
    for (int row = 0; row < surface.size().height; ++row) {
        if (surfaceRowText(surface, row).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tui::testing
