// The calls of the C library that the browser's (emscripten's) declares but
// does not have, answered as a Linux system whose file system keeps no
// extended attributes would answer them, so that the programs' file code is
// the same in a page as on a terminal.
#include <stddef.h>  // before sys/random.h, which needs size_t
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t LONGEST_ENTROPY = 256;  // what getentropy takes at once

int noAttributes() {
    errno = ENOTSUP;
    return -1;
}

}  // namespace

extern "C" {

ssize_t flistxattr(int, char*, size_t) {
    return noAttributes();
}

ssize_t fgetxattr(int, const char*, void*, size_t) {
    return noAttributes();
}

int fsetxattr(int, const char*, const void*, size_t, int) {
    return noAttributes();
}

int fremovexattr(int, const char*) {
    return noAttributes();
}

// From the browser's own random source (crypto.getRandomValues).
ssize_t getrandom(void* buffer, size_t length, unsigned) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t done = 0; done < length;) {
        const size_t part = length - done < LONGEST_ENTROPY ? length - done : LONGEST_ENTROPY;
        if (getentropy(bytes + done, part) != 0) return -1;
        done += part;
    }
    return static_cast<ssize_t>(length);
}

}  // extern "C"
