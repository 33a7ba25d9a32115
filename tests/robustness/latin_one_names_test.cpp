// File names in a Latin-1 locale on a Latin-1 terminal (xterm +u8 in
// LANG=en_US.ISO-8859-1): what the user types shows as itself and reaches the
// file system in the locale's own bytes, so the workbench saves under the
// name other programs of that user show, and loads the files they named. A
// terminal that answers no question is taken to be in that set too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "made_locale.h"
#include "workbench_on_pty.h"

namespace mazewalk::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

std::optional<Bytes> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The file, once the program has written it whole.
std::optional<Bytes> awaitFile(const fs::path& path, std::size_t size) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::optional<Bytes> bytes = bytesOf(path);
        if (bytes && bytes->size() >= size) return bytes;
        std::this_thread::sleep_for(10ms);
    }
    return bytesOf(path);
}

class LatinOneNames : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "latin_one.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The child's locale, from LANG alone, and its current folder.
    std::function<void()> inLatinOneLocale() {
        return [this] {
            unsetenv("LC_ALL");
            unsetenv("LC_CTYPE");
            setenv("LANG", locale_.name().c_str(), 1);
            setenv("LOCPATH", locale_.path().c_str(), 1);
            if (chdir(folder_.c_str()) != 0) _exit(99);
        };
    }
    // Answers the name box: the proposed "1.lab" replaced by name.
    static void answer(Workbench& workbench, const std::string& name) {
        workbench.type(std::string(5, '\x7f') + name + std::string(ENTER));
    }

    tui::testing::MadeLocale locale_{"en_US", "ISO-8859-1"};
    fs::path folder_;
};

// The demo maze saved as "1.labé", whose é is the single byte E9; then a maze
// another program saved as "mä.lab" (E4) loaded and saved again as "2.lab".
TEST_F(LatinOneNames, AreSavedAndLoadedInTheLocalesBytes) {
    const Bytes theirMaze = {3, 4, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 2};
    {
        std::ofstream out(folder_ / "m\xe4.lab", std::ios::binary);
        out.write(reinterpret_cast<const char*>(theirMaze.data()),
                  static_cast<std::streamsize>(theirMaze.size()));
    }
    Workbench workbench({false, false, true, true}, inLatinOneLocale());
    workbench.setSpeed("10");
    workbench.type(ENTER);
    ASSERT_TRUE(workbench.waitFor([](const VirtualTerminal& vt) {
        return vt.cursorColumn() == 0 && vt.cursorRow() == 9;
    })) << "the way was never painted";
    workbench.type(" ");
    workbench.type(std::string(RIGHT) + std::string(RIGHT) + std::string(ENTER));
    ASSERT_TRUE(workbench.waitForText(U"File funktions"));
    workbench.type(std::string(DOWN) + std::string(DOWN) + std::string(ENTER));
    ASSERT_TRUE(workbench.waitForText(U"Save"));
    workbench.type(std::string(DOWN) + std::string(ENTER));
    ASSERT_TRUE(workbench.waitForText(U"Which file save to?"));
    workbench.type("\xe9");  // é
    // The terminal shows what was typed as its own byte E9: é, not e.
    EXPECT_TRUE(workbench.waitForText(U"1.lab\u00e9")) << "é was not shown as itself";
    workbench.inspect([](const VirtualTerminal& vt) { EXPECT_EQ(vt.c1Controls(), 0); });
    workbench.type("\r");
    const std::optional<Bytes> saved = awaitFile(folder_ / "1.lab\xe9", 66);
    ASSERT_TRUE(saved) << "no file 1.lab\\xE9";
    EXPECT_EQ(saved->size(), 66u);
    EXPECT_FALSE(fs::exists(folder_ / "1.lab\xc3\xa9")) << "saved under the UTF-8 name";

    ASSERT_TRUE(workbench.waitWhileShown(U"Which file save to?"));
    workbench.type(std::string(UP) + std::string(ENTER));
    ASSERT_TRUE(workbench.waitForText(U"Which file to open"));
    answer(workbench, "m\xe4.lab");
    ASSERT_TRUE(workbench.waitWhileShown(U"Which file to open"));
    workbench.type(std::string(DOWN) + std::string(ENTER));
    ASSERT_TRUE(workbench.waitForText(U"Which file save to?"));
    answer(workbench, "2.lab");
    EXPECT_EQ(awaitFile(folder_ / "2.lab", theirMaze.size()), theirMaze)
        << "m\\xE4.lab was not the maze loaded";
}

// A Latin-1 terminal that answers no question is taken to be in the
// locale's set: the demo maze and its way reach it without a byte it would
// take for a control.
TEST_F(LatinOneNames, ReachASilentTerminalInTheLocalesSet) {
    Workbench workbench({false, false, false, false}, inLatinOneLocale());
    workbench.setSpeed("10");
    workbench.type(ENTER);
    ASSERT_TRUE(workbench.waitFor([](const VirtualTerminal& vt) {
        return vt.cursorColumn() == 0 && vt.cursorRow() == 9;
    })) << "the way was never painted";
    workbench.inspect([](const VirtualTerminal& vt) { EXPECT_EQ(vt.c1Controls(), 0); });
}

}  // namespace
}  // namespace mazewalk::testing
