// Preloaded (LD_PRELOAD) into a command under test: every allocation of more
// than VELKORIA_LARGEST_ALLOCATION bytes fails, as when memory runs out.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
// The C library's own allocators. The functions below must call these names, since the plain ones
// would lead back to themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

bool TooLarge(std::size_t size) {
    // Read once, at the first allocation. Without the variable the limit is the largest size_t, so
    // nothing fails; with 100, a request for 100 passes and one for 101 fails.
    static const std::size_t largest = [] {
        const char* limit = std::getenv("VELKORIA_LARGEST_ALLOCATION");
        return limit != nullptr ? std::strtoull(limit, nullptr, 10) : ~std::size_t{0};
    }();
    if (size <= largest) {
        return false;
    }
    errno = ENOMEM;
    return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return TooLarge(size) ? nullptr : __libc_malloc(size); }

void* calloc(std::size_t count, std::size_t size) {
    // The factors go on separately, so that __libc_calloc can do its own check for a product that
    // overflows.
    return count != 0 && TooLarge(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    // On failure the old block stays valid and still belongs to the caller.
    return TooLarge(size) ? nullptr : __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return TooLarge(size) ? nullptr : __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return TooLarge(size) ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (TooLarge(size)) {
        // The error is the return value here, and *block is left untouched.
        return ENOMEM;
    }
    *block = __libc_memalign(alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}
}
