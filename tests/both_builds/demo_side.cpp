/*
 * Exposes the demo build's message box and rectangle conversions as plain functions, so one test
 * program can compare both builds.
 */
#include "box_run.h"
#include "rect_sides.h"

namespace both_builds {

BoxRun runDemoBuildBox(const char* message) {
    tui::MessageBox box(message, "OK");
    return runBox(box);
}

tui::screen::Rect demoBuildToScreen(ClassicRect rect) {
    return classicToScreen(rect);
}

ClassicRect demoBuildClassic(const tui::screen::Rect& rect) {
    return screenToClassic(rect);
}

}  // namespace both_builds
