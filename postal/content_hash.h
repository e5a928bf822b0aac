#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velkoria {

// A fast 64-bit hash of bytes given in pieces of any size, the same for the
// same bytes however they are cut. It tells changed or damaged files from
// the ones they were, never a file that someone made to look like another.
class ContentHash {
  public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

  private:
    static constexpr std::size_t kStripe = 32;
    void AddStripe(const char* stripe);

    std::array<std::uint64_t, 4> lanes_ = {0x60EA27EEADC0B5D6, 0xC2B2AE3D27D4EB4F, 0,
                                           0x61C8864E7A143579};
    std::array<char, kStripe> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// The hash of one piece of bytes.
std::uint64_t HashOf(std::string_view bytes);

}  // namespace velkoria
