// A failure that cannot be thrown (it happens while the program ends or in a
// destructor) and must not pass unseen: one line on standard error, in the
// form GNU programs use, "name: what: reason".
#pragma once

#include <errno.h>

#include <cstdio>
#include <cstring>

namespace tui::terminal {

// Reports what failed with the reason errno holds.
inline void reportFailure(const char* what) {
    const int error = errno;
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, std::strerror(error));
    errno = error;
}

}  // namespace tui::terminal
