// Scripted runs of a program on the headless console, for pictures: the
// program gets its keys from a script and the screen is kept as it was at one
// chosen moment of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/console.h>

namespace screenshot {

// The moment a picture is taken: when the program asks for key number
// keysRead + 1 (that is, after keysRead keys), or, with a wait given, when it
// first waits that many milliseconds after keysRead keys.
struct Moment {
    std::size_t keysRead = 0;
    std::optional<std::uint16_t> waitMs;
};

// The program waits for its next key after this many.
inline Moment beforeKey(std::size_t keysRead) {
    return {keysRead, std::nullopt};
}
// The program pauses this long after this many keys (an animation's frame).
inline Moment duringWait(std::size_t keysRead, std::uint16_t milliseconds) {
    return {keysRead, milliseconds};
}

// One picture: the file it goes to, the keys typed (names as the headless
// console takes them) and when it is taken.
struct Scene {
    std::string fileName;
    std::string keys;
    Moment moment;
};

// Runs the program with the scene's keys until they run out or it ends, and
// returns the screen at the scene's moment, or none when the moment never came.
std::optional<tui::ScreenArray> captureScene(const std::function<int()>& program,
                                             const Scene& scene);

// Captures every scene and writes it as SVG into the directory. Returns the
// exit status for main(): 1 when a scene's moment never came.
int writeScenes(const std::function<int()>& program, const std::vector<Scene>& scenes,
                const std::filesystem::path& directory);

}  // namespace screenshot
