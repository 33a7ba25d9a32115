// The rectangle conversions of whichever build the including file is
// compiled for, in the plain types of sides.h.
#pragma once

#include <cstdint>

#include <tui/classic/frame.h>

#include "sides.h"

namespace both_builds {

inline tui::screen::Rect classicToScreen(ClassicRect fields) {
    // Fields set one by one: the constructor would take 255 for a default.
    tui::Rect rect(0, 0, 0, 0);
    rect.left = static_cast<std::uint8_t>(fields.left);
    rect.top = static_cast<std::uint8_t>(fields.top);
    rect.right = static_cast<std::uint8_t>(fields.right);
    rect.bottom = static_cast<std::uint8_t>(fields.bottom);
    return tui::toScreenRect(rect);
}

inline ClassicRect screenToClassic(const tui::screen::Rect& rect) {
    const tui::Rect classic = tui::classicRect(rect);
    return {classic.left, classic.top, classic.right, classic.bottom};
}

}  // namespace both_builds
