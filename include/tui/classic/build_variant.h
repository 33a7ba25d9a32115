// The library comes in two builds from the same sources: the mazewalk build
// and the demo build, chosen by the TUI_DEMO_BUILD compile definition that the
// demo library carries. The few places where they differ test DEMO_BUILD.
//
// Each build's interface objects live in an inline namespace of their own, so
// one program may link both builds, and a header compiled for one build
// against the other build's library fails to link instead of misbehaving.
#pragma once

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
