// Files and mazes for the tests of loading and saving.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "maze_grid.h"

namespace mazewalk::testing {

using Bytes = std::vector<std::uint8_t>;

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a file, or none when it cannot be opened.
inline std::optional<Bytes> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> entriesOf(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A picture of the maze in use: '#' a wall, '.' free, one string per row.
inline std::vector<std::string> pictureOf(const Maze& maze) {
    std::vector<std::string> picture;
    for (int row = 0; row < maze.rows; ++row) {
        std::string line;
        for (int column = 0; column < maze.columns; ++column) {
            line += maze.cells[row][column] == WALL ? '#' : '.';
        }
        picture.push_back(line);
    }
    return picture;
}

}  // namespace mazewalk::testing
