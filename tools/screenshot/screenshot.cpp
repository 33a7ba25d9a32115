// Pictures of all four programs and of the modern layer for the README, from
// one program that links both builds of the library. Usage: screenshot DIRECTORY
#include <iostream>

#include "program_scenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screenshot DIRECTORY\n";
        return 2;
    }
    const int mazewalkStatus = screenshot::writeMazewalkScenes(argv[1]);
    const int demoStatus = screenshot::writeDemoScenes(argv[1]);
    const int uiStatus = screenshot::writeUiScenes(argv[1]);
    return mazewalkStatus | demoStatus | uiStatus;
}
