/*
 * Plays a scripted run of a program on a headless console, keeps one copy of its screen and writes
 * it as SVG. Two hooks, on key reads and on waits, share the key count and the picture.
 */
#include "scene_capture.h"

#include <fstream>
#include <iostream>

#include <tui/headless_console.h>

#include "svg_screen.h"

namespace screenshot {

std::optional<tui::ScreenArray> captureScene(const std::function<int()>& program,
                                             const Scene& scene) {
    tui::HeadlessConsole console;
    console.pressKeys(scene.keys);
    std::optional<tui::ScreenArray> picture;
    std::size_t keysRead = 0;
    // The first match wins; a later wait of the same length cannot replace the picture.
    const auto takeOnce = [&picture] {
        if (!picture) picture = tui::screenCells();
    };
    console.onKeyRead([&](std::size_t keysReadBefore) {
        // The test comes before the count moves on: beforeKey(2) matches the third request, when
        // two keys have been read.
        if (!scene.moment.waitMs && keysReadBefore == scene.moment.keysRead) takeOnce();
        // The key now handed over counts from here on.
        keysRead = keysReadBefore + 1;
    });
    console.onWait([&](std::uint16_t milliseconds) {
        // An empty waitMs equals no number, so scenes taken before a key never match here.
        if (scene.moment.waitMs == milliseconds && keysRead == scene.moment.keysRead) takeOnce();
    });
    try {
        program();
    } catch (const tui::ScriptExhausted&) {
        // The script ends where the picture has been taken; the program stops there.
    }
    return picture;
}

// Stops at the first scene without a picture; files written before it stay.
int writeScenes(const std::function<int()>& program, const std::vector<Scene>& scenes,
                const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    for (const Scene& scene : scenes) {
        const std::optional<tui::ScreenArray> picture = captureScene(program, scene);
        if (!picture) {
            std::cerr << scene.fileName << ": the program never reached the moment to capture\n";
            return 1;
        }
        std::ofstream(directory / scene.fileName, std::ios::binary) << renderScreenSvg(*picture);
        std::cout << (directory / scene.fileName).string() << '\n';
    }
    return 0;
}

}  // namespace screenshot
