// Files and mazes for the tests of loading and saving.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <tui/headless_console.h>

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

// A test that runs in a fresh temporary folder, made the current one, on the
// headless console, and collects the text of every message box it shows.
class WorkingFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mazewalk_files.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        console.onKeyRead([this](std::size_t) { collectMessage(); });
    }

    void TearDown() override {
        std::filesystem::current_path(previous);
        // Give back what a test took away, so that the folder can go.
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(directory, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(directory);
        resetProgramState();
    }

    // Types the name over the proposed "1.lab" and ends it with Enter; with
    // a message expected, one more key closes its box.
    void answerName(std::string_view name, bool messageExpected = true) {
        console.pressKeys("Backspace Backspace Backspace Backspace Backspace");
        console.typeText(name);
        console.pressKeys(messageExpected ? "Enter Esc" : "Enter");
    }

    std::filesystem::path directory;
    std::filesystem::path previous;
    tui::HeadlessConsole console;
    std::vector<std::string> messages;

  private:
    // The message of the box on the screen, when one is: its frame stands on
    // column 20 and its text on row 12.
    void collectMessage() {
        if (tui::cellCharacter(tui::readCell(20, 12)) != 0xBA) return;
        std::string text = tui::HeadlessConsole::rowText(12, 21, 59);
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        messages.push_back(text);
    }
};

}  // namespace mazewalk::testing
