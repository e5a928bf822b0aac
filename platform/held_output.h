#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/native_handle.h"

namespace platform {

// Output held back until it may go out whole: in memory up to a limit, and
// beyond it in a file of a folder of the caller's own, so that holding a big
// output costs no more memory than a small one.
class HeldOutput {
  public:
    // The first few megabytes stay in memory.
    static constexpr std::size_t kInMemory = std::size_t{4} << 20;

    // `folder`: where the file goes when the output outgrows `inMemory`.
    explicit HeldOutput(std::string folder, std::size_t inMemory = kInMemory);
    // Removes the file.
    ~HeldOutput();
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    // Throws EFCreateError when the file cannot be made or written.
    void Add(std::string_view bytes);

    // Writes everything held to `out`, in order, and flushes it: false when
    // `out` does not take it all. Throws EFOpenError when the file cannot be
    // read back.
    bool WriteTo(std::FILE* out);

  private:
    std::string folder_;
    std::size_t inMemory_;
    std::string held_;
    std::string filePath_;
    NativeHandle file_ = kNoHandle;
};

}  // namespace platform
