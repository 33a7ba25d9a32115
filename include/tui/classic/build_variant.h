// The library comes in two builds from the same sources: the mazewalk build
// and the demo build, chosen by the TUI_DEMO_BUILD compile definition that the
// demo library carries. The few places where they differ test DEMO_BUILD.
//
// Each build's interface objects live in an inline namespace of their own, so
// one program may link both builds, and a header compiled for one build
// against the other build's library fails to link instead of misbehaving.
// One source file compiles for one build: the mazewalk library carries
// TUI_MAZE_BUILD, and a file given both definitions (it was linked with both
// libraries, or given both pkg-config files' flags) is refused here rather than
// silently compiled for the demo build.
#pragma once

#if defined(TUI_MAZE_BUILD) && defined(TUI_DEMO_BUILD)
#error "compiled for both builds of tui: link tui::tui or tui::demo, not both, to one target"
#endif

#if defined(TUI_DEMO_BUILD)
#define TUI_BUILD_NAMESPACE demo_build
#else
#define TUI_BUILD_NAMESPACE maze_build
#endif

namespace tui {
inline namespace TUI_BUILD_NAMESPACE {

#if defined(TUI_DEMO_BUILD)
inline constexpr bool DEMO_BUILD = true;
#else
inline constexpr bool DEMO_BUILD = false;
#endif

}  // namespace TUI_BUILD_NAMESPACE
}  // namespace tui
