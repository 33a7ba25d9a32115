// The program's tones. On the Linux text console the real PC-speaker tone,
// where the console lets the program sound it; on every other terminal one
// bell per tone, which is the nearest thing a terminal offers.
#pragma once

#include <cstdint>
#include <string>

namespace tui::terminal {

class Speaker {
  public:
    // fd is the terminal the program writes to.
    explicit Speaker(int fd);
    // Silences a tone that is still sounding.
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Starts the tone, or returns the bell to send instead (empty when the
    // console sounds the tone itself).
    std::string toneOn(std::uint16_t frequency);
    void toneOff();

  private:
    bool soundTone(unsigned long period);

    int fd_;
    bool console_;
    bool sounding_ = false;
};

}  // namespace tui::terminal
