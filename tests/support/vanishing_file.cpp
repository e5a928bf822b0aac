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

std::atomic<int> opens{0};

using OpenFunction = int (*)(const char*, int, ...);

void VanishOnSecondOpen(const char* path) {
    const char* vanishing = std::getenv("VELKORIA_VANISH_AT_SECOND_OPEN");
    if (vanishing != nullptr && std::strcmp(path, vanishing) == 0 && ++opens == 2) {
        ::unlink(path);
    }
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    VanishOnSecondOpen(path);
    static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
    return next(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    VanishOnSecondOpen(path);
    static const auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open64"));
    return next(path, flags, mode);
}
