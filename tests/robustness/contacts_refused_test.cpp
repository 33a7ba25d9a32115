// The contacts program on a pseudo-terminal, handed a file it refuses: the
// file's fault is said before the terminal is taken, so the terminal gets
// that one line and nothing else (no alternate screen, no question, no mode
// changed), and the program ends with status 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "pty_pair.h"

namespace tui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tui::testing::PtyPair;

// The program's status once it has ended, within ten seconds (a loaded machine starts it slowly).
std::optional<int> statusOf(pid_t child) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(5ms);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

TEST(ContactsOnATerminal, ARefusedFileIsSaidWithNothingElseWrittenToTheTerminal) {
    std::string folder = (fs::temp_directory_path() / "contacts-refused-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string book = folder + "/book.tsv";
    std::ofstream(book, std::ios::binary) << "Ann\t1\thome\nBob\t2\tfriend\n";
    PtyPair pty(80, 25);
    const auto before = tui::testing::settingsOf(pty.slave());
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(pty.slave(), fd);
        execl(CONTACTS_PROGRAM, "contacts", book.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::optional<int> status = statusOf(child);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << "status " << *status;
    EXPECT_EQ(pty.outputUntil("contact\r\n"), "contacts: " + book + ":2: not a contact\r\n");
    EXPECT_TRUE(tui::testing::sameSettings(tui::testing::settingsOf(pty.slave()), before));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tui
