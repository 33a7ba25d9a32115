// The two halves of one program: each is compiled against one build of the
// library and tells what its message box did, in plain types that mean the
// same on both sides.
#pragma once

#include <string>

#include <tui/screen/geometry.h>

namespace both_builds {

struct BoxRun {
    int left, top, right, bottom;
    // The screen row that showed the message while the box waited for its key.
    std::string messageRow;
    bool operator==(const BoxRun&) const = default;
};

// Runs a message box of the mazewalk build on the headless console; any key closes it.
BoxRun runMazeBuildBox(const char* message);
// The same through the demo build.
BoxRun runDemoBuildBox(const char* message);

// A classic rectangle's fields as ints.
struct ClassicRect {
    int left, top, right, bottom;
    bool operator==(const ClassicRect&) const = default;
};

// The conversions between the classic rectangle and the screen model's, in
// each build.
tui::screen::Rect mazeBuildToScreen(ClassicRect rect);
ClassicRect mazeBuildClassic(const tui::screen::Rect& rect);
tui::screen::Rect demoBuildToScreen(ClassicRect rect);
ClassicRect demoBuildClassic(const tui::screen::Rect& rect);

}  // namespace both_builds
