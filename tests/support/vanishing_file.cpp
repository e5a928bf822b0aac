// Preloaded (LD_PRELOAD) into a command under test: the second time the
// process opens the file that VELKORIA_VANISH_AT_SECOND_OPEN names, the file
// is removed just before, as if it vanished between a first look at it and
// the read.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

std::atomic<int> opens{0};

// Opens through the system's own open, after the file may have vanished.
int Open(const char* path, int flags, va_list arguments) {
    const mode_t mode =
        (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    const char* vanishing = std::getenv("VELKORIA_VANISH_AT_SECOND_OPEN");
    if (vanishing != nullptr && std::strcmp(path, vanishing) == 0 && ++opens == 2) {
        ::unlink(path);
    }
    static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
    return next(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = Open(path, flags, arguments);
    va_end(arguments);
    return fd;
}

// On 64-bit systems open64 is open; programs may call either.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
