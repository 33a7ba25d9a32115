// A pseudo-terminal for tests of the terminal backend: the test plays the
// terminal on the master side, the code under test gets the slave side. The
// slave is not made the test's controlling terminal, so closing the master
// hangs it up without sending the test process SIGHUP.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tui::testing {

// A terminal's settings, to compare before and after a program ran on it.
inline termios settingsOf(int fd) {
    termios settings{};
    tcgetattr(fd, &settings);
    return settings;
}

inline bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

class PtyPair {
  public:
    explicit PtyPair(int columns = 80, int rows = 25) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
        resize(columns, rows);
    }
    ~PtyPair() {
        closeMaster();
        close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    int slave() const { return slave_; }
    // The terminal's side, for a test that plays the terminal itself.
    int master() const { return master_; }

    // What the user types.
    void type(std::string_view bytes) const {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("typing into the pseudo-terminal failed");
        }
    }
    // Waits until what was typed can be read on the slave side (the kernel
    // hands it over a moment after the write).
    bool typedArrived() const {
        pollfd readable{slave_, POLLIN, 0};
        return poll(&readable, 1, 2000) == 1;
    }
    // The window's new size, as a terminal emulator sets it.
    void resize(int columns, int rows) const {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // Everything the slave side wrote until the text appears (all of it so far
    // included), or what came within two seconds if it never does.
    std::string outputUntil(std::string_view text) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (received_.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp) {
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            char bytes[4096];
            const ssize_t count = read(master_, bytes, sizeof bytes);
            if (count <= 0) break;
            received_.append(bytes, static_cast<std::size_t>(count));
        }
        std::string all;
        all.swap(received_);
        return all;
    }
    void closeMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string received_;
};

}  // namespace tui::testing
