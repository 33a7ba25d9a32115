// Pictures of the three demonstration programs for the README.
// Usage: demo_screenshots DIR
#include <iostream>

#include "buttondemo.h"
#include "menudemo.h"
#include "numprompt.h"
#include "scene_capture.h"

using screenshot::beforeKey;
using screenshot::duringWait;
using screenshot::writeScenes;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: demo_screenshots DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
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
