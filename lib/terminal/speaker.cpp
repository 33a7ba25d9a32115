/*
 * Sounds tones through console ioctls or falls back to the bell, remembering whether a tone was
 * started so that only then is it silenced.
 */
#include "speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

namespace tui::terminal {

namespace {

// The PC's timer clock: the speaker's period is counted in its ticks.
constexpr unsigned long TIMER_HZ = 1193180;

bool isLinuxConsole(int fd) {
    char keyboardType = 0;
    return ioctl(fd, KDGKBTYPE, &keyboardType) == 0;
}

}  // namespace

Speaker::Speaker(int fd) : fd_(fd), console_(isLinuxConsole(fd)) {}

Speaker::~Speaker() {
    toneOff();
}

bool Speaker::soundTone(unsigned long period) {
    return ioctl(fd_, KIOCSOUND, period) == 0;
}

std::string Speaker::toneOn(std::uint16_t frequency) {
    // Zero is ruled out before the division; 440 Hz gives 1193180 / 440 = 2711 ticks.
    if (console_ && frequency > 0 && soundTone(TIMER_HZ / frequency)) {
        sounding_ = true;
        return {};
    }
    return "\a";
}

void Speaker::toneOff() {
    if (sounding_) soundTone(0);
    sounding_ = false;
}

}  // namespace tui::terminal
