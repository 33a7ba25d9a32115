// The library comes in two builds from the same sources: the mazewalk build
// and the demo build, chosen by the TUI_DEMO_BUILD compile definition that the
// demo library carries. The few places where they differ test DEMO_BUILD.
#pragma once

namespace tui {

#if defined(TUI_DEMO_BUILD)
inline constexpr bool DEMO_BUILD = true;
#else
inline constexpr bool DEMO_BUILD = false;
#endif

}  // namespace tui
