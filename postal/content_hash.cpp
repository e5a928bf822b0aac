#include "postal/content_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Four lanes of multiply and rotate over stripes of 32 bytes, which the
// processor runs side by side, then a final mix of every bit into every
// other, in the manner of xxHash.
namespace velkoria {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4F;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5;

// The bytes in the order a little-endian processor holds them, so that a
// cache made on one machine reads the same on another.
std::uint64_t Word(const char* bytes) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i) {
            word = (word << 8) | static_cast<unsigned char>(bytes[i]);
        }
    }
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

}  // namespace

void ContentHash::AddStripe(const char* stripe) {
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        lanes_[i] = Round(lanes_[i], Word(stripe + 8 * i));
    }
}

void ContentHash::Add(std::string_view bytes) {
    total_ += bytes.size();
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(kStripe - pendingSize_, bytes.size());
        std::memcpy(pending_.data() + pendingSize_, bytes.data(), taken);
        pendingSize_ += taken;
        bytes.remove_prefix(taken);
        if (pendingSize_ < kStripe) {
            return;
        }
        AddStripe(pending_.data());
        pendingSize_ = 0;
    }
    while (bytes.size() >= kStripe) {
        AddStripe(bytes.data());
        bytes.remove_prefix(kStripe);
    }
    std::memcpy(pending_.data(), bytes.data(), bytes.size());
    pendingSize_ = bytes.size();
}

std::uint64_t ContentHash::Value() const {
    std::uint64_t hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) +
                         std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) {
        hash = (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
    }
    hash += total_;
    std::size_t at = 0;
    for (; at + 8 <= pendingSize_; at += 8) {
        hash = std::rotl(hash ^ Round(0, Word(pending_.data() + at)), 27) * kPrime1 + kPrime4;
    }
    for (; at < pendingSize_; ++at) {
        hash = std::rotl(hash ^ (static_cast<unsigned char>(pending_[at]) * kPrime5), 11) * kPrime1;
    }
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}

std::uint64_t HashOf(std::string_view bytes) {
    ContentHash hash;
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace velkoria
