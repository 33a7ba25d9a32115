// The README pictures of each program, drawn into a directory. The workbench's
// scenes are compiled against the mazewalk build of the library and the demos'
// against the demo build; one tool links both.
#pragma once

#include <filesystem>

namespace screenshot {

// Each returns the exit status for main(): 1 when a scene's moment never came.
int writeMazewalkScenes(const std::filesystem::path& directory);
int writeDemoScenes(const std::filesystem::path& directory);
// The modern layer's: the form at 80 x 25 and 120 x 40, and a Unicode sample.
int writeUiScenes(const std::filesystem::path& directory);

}  // namespace screenshot
