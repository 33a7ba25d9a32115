// Pictures of the maze workbench for the README.
#include "mazewalk_app.h"
#include "program_scenes.h"
#include "scene_capture.h"

using screenshot::beforeKey;

namespace {

// The menu bar starts on "Demo"; Right walks to "Design", "Options", "About".
const std::vector<screenshot::Scene> MAZE_SCENES = {
    {"mazewalk-design-menu.svg", "Right Enter", beforeKey(2)},
    {"mazewalk-file-menu.svg", "Right Right Enter Down Down Enter", beforeKey(6)},
    {"mazewalk-demo-way.svg", "Enter", beforeKey(1)},
    {"mazewalk-another-way.svg", "Enter Space Right Right Enter Down Enter", beforeKey(7)},
    {"mazewalk-about.svg", "Left Enter", beforeKey(2)},
};

}  // namespace

int screenshot::writeMazewalkScenes(const std::filesystem::path& directory) {
    return writeScenes(mazewalk::run, MAZE_SCENES, directory);
}
