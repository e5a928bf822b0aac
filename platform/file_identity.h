#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What tells one state of a file from another without reading it: the same
// file, unchanged, keeps all four.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Follows the file at one native path. It keeps the file open and asks the
// open file, which costs no walk along the path; once that file has been
// removed or replaced, the path is looked up again.
class FileWatch {
  public:
    explicit FileWatch(std::string nativePath) : path_(std::move(nativePath)) {}
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // The identity of the file now at the path; none when no readable
    // regular file is there.
    std::optional<FileIdentity> Identity();

  private:
    void Close();

    std::string path_;
    int descriptor_ = -1;
};

}  // namespace platform
