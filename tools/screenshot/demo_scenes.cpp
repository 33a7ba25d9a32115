// Pictures of the three demonstration programs for the README.
#include "buttondemo.h"
#include "menudemo.h"
#include "numprompt.h"
#include "program_scenes.h"
#include "scene_capture.h"

int screenshot::writeDemoScenes(const std::filesystem::path& directory) {
    // The digit goes in front of the proposed 0, so 70 is refused.
    const int numpromptStatus = writeScenes(
        numprompt::run, {{"numprompt-out-of-range.svg", "7 Enter", beforeKey(2)}}, directory);
    const int menudemoStatus =
        writeScenes(menudemo::run, {{"menudemo-bar.svg", "Right", beforeKey(1)}}, directory);
    // The first half second of the press: the border has gone flat.
    const int buttondemoStatus = writeScenes(
        buttondemo::run, {{"buttondemo-pressed.svg", "Enter", duringWait(1, 500)}}, directory);
    return numpromptStatus | menudemoStatus | buttondemoStatus;
}
