// What widgets draw with: a canvas of the screen model (<tui/screen/canvas.h>),
// clipped to the widget's rectangle with its top-left cell as the origin, so
// that nothing a widget draws lands outside it.
#pragma once

#include <tui/screen/canvas.h>

namespace tui::ui {

using Canvas = screen::Canvas;
using FrameStyle = screen::FrameStyle;

}  // namespace tui::ui
