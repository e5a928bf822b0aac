/*
 * Gathers bytes in a string until the next piece would pass the limit, then moves them into a
 * newly made file and appends later pieces there. Whether file_ is a real descriptor tells which
 * of the two holds the output, and WriteTo copies from that one.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/held_output.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"

namespace platform {
namespace {

constexpr char kFileName[] = "held-output";

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    // A write may take fewer bytes than it was given, so the loop goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            throw EFCreateError(u"Cannot write file \"" + PathText(path) + u"\". " +
                                SystemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

}  // namespace

HeldOutput::HeldOutput(std::string folder, std::size_t inMemory)
    : folder_(std::move(folder)), inMemory_(inMemory) {}

HeldOutput::~HeldOutput() {
    if (file_ >= 0) {
        ::close(file_);
        ::unlink(filePath_.c_str());
    }
}

void HeldOutput::Add(std::string_view bytes) {
    // A total equal to the limit still fits: with a limit of 8, pieces of 3 and 5 bytes stay in
    // memory, while 3 and 6 go to the file.
    if (file_ < 0 && held_.size() + bytes.size() <= inMemory_) {
        held_ += bytes;
        return;
    }
    if (file_ < 0) {
        filePath_ = folder_ + kPathSeparator + kFileName;
        // O_EXCL refuses a name that exists, so nothing already there is overwritten.
        file_ = ::open(filePath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file_ < 0) {
            throw EFCreateError(u"Cannot create file \"" + PathText(filePath_) + u"\". " +
                                SystemErrorText(errno));
        }
        // The held bytes go first, to keep the order of the calls.
        WriteAll(file_, held_, filePath_);
        held_.clear();
        held_.shrink_to_fit();
    }
    WriteAll(file_, bytes, filePath_);
}

bool HeldOutput::WriteTo(std::FILE* out) {
    if (file_ < 0) {
        return std::fwrite(held_.data(), 1, held_.size(), out) == held_.size() &&
               std::fflush(out) == 0;
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    off_t offset = 0;
    for (;;) {
        // Reading at an explicit offset leaves the descriptor's own position at the end, where Add
        // goes on writing.
        const ssize_t got = ::pread(file_, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw EFOpenError(u"Cannot read file \"" + PathText(filePath_) + u"\". " +
                              SystemErrorText(errno));
        }
        if (got == 0) {
            return std::fflush(out) == 0;
        }
        const auto size = static_cast<std::size_t>(got);
        if (std::fwrite(buffer.data(), 1, size, out) != size) {
            return false;
        }
        offset += got;
    }
}

}  // namespace platform
