// What the page's terminal, xterm.js, is: a UTF-8 terminal with 24-bit
// colour that draws glyphs of ambiguous width narrow, answers rep, ech and el,
// and starts with its cursor at the top left; so the renderer need ask it
// nothing.
#pragma once

#include "vt/screen_renderer.h"

namespace tui::web {

inline constexpr terminal::RunCapabilities XTERM_JS_RUNS{
    .repeat = true, .eraseCharacters = true, .eraseLine = true};
inline constexpr CursorPosition XTERM_JS_CURSOR_HOME{0, 0};

// A renderer for xterm.js.
inline terminal::ScreenRenderer rendererForXtermJs() {
    terminal::ScreenRenderer renderer(terminal::ColourMode::TrueColour,
                                      terminal::AmbiguousWidth::Narrow);
    renderer.setGlyphSet(terminal::GlyphSet::Unicode);
    renderer.setRunCapabilities(XTERM_JS_RUNS);
    return renderer;
}

}  // namespace tui::web
