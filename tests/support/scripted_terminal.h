// A terminal that answers on its own: a thread on the master side of a
// pseudo-terminal feeds everything the program sends into a virtual
// terminal and types that terminal's answers to its questions back, as a
// real terminal does, at once.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "vt_model.h"

namespace tui::testing {

class ScriptedTerminal {
  public:
    ScriptedTerminal(int master, VirtualTerminal::Behaviour behaviour, int cursorColumn = 0,
                     int cursorRow = 0)
        : master_(master), terminal_(behaviour) {
        terminal_.placeCursor(cursorColumn, cursorRow);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedTerminal() {
        stop_ = true;
        thread_.join();
    }
    ScriptedTerminal(const ScriptedTerminal&) = delete;
    ScriptedTerminal& operator=(const ScriptedTerminal&) = delete;

    // Everything received until the text has come (all of it so far), or
    // what came within two seconds if it never does.
    std::string receivedUntil(std::string_view text) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(2),
                          [&] { return received_.find(text) != std::string::npos; });
        return received_;
    }
    // Looks at the virtual terminal while nothing feeds it.
    template <typename Look>
    auto inspect(Look look) {
        std::lock_guard lock(mutex_);
        return look(static_cast<const VirtualTerminal&>(terminal_));
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 10) <= 0) continue;
            char bytes[4096];
            const ssize_t count = read(master_, bytes, sizeof bytes);
            if (count <= 0) return;
            std::string answers;
            {
                std::lock_guard lock(mutex_);
                const std::string_view part(bytes, static_cast<std::size_t>(count));
                received_.append(part);
                terminal_.feedBytes(part);
                answers = terminal_.takeAnswers();
            }
            arrived_.notify_all();
            if (!answers.empty() && write(master_, answers.data(), answers.size()) < 0) return;
        }
    }

    int master_;
    VirtualTerminal terminal_;
    std::string received_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tui::testing
