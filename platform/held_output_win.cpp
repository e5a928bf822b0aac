/*
 * Holds output in a string up to the limit and after that in a new file, with file_ telling which
 * one is in use. Writing and reading share the file's single position: Add leaves it at the end,
 * and WriteTo winds it back before copying and reaches the end again after a full copy.
 */
#include <windows.h>

#include <vector>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/held_output.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "platform/wide_text_win.h"
#include "platform/write_all_win.h"

namespace platform {
namespace {

constexpr char kFileName[] = "held-output";

std::u16string LastErrorText() { return SystemErrorText(static_cast<int>(::GetLastError())); }

// Writes all the bytes, or throws naming the file.
void WriteWhole(HANDLE file, std::string_view bytes, const std::string& path) {
    // WriteAll returns the error code, zero for success, so the message uses that and not
    // GetLastError.
    if (const DWORD error = WriteAll(file, bytes)) {
        throw EFCreateError(u"Cannot write file \"" + PathText(path) + u"\". " +
                            SystemErrorText(static_cast<int>(error)));
    }
}

}  // namespace

HeldOutput::HeldOutput(std::string folder, std::size_t inMemory)
    : folder_(std::move(folder)), inMemory_(inMemory) {}

HeldOutput::~HeldOutput() {
    // The handle shares the file with no one, so it has to be closed before the file can be
    // deleted.
    if (file_ != kNoHandle) {
        ::CloseHandle(file_);
        ::DeleteFileW(WideText(filePath_).c_str());
    }
}

void HeldOutput::Add(std::string_view bytes) {
    // The limit itself still fits: with 8, pieces of 3 and 5 bytes stay in memory, and 3 and 6 do
    // not.
    if (file_ == kNoHandle && held_.size() + bytes.size() <= inMemory_) {
        held_ += bytes;
        return;
    }
    if (file_ == kNoHandle) {
        filePath_ = folder_ + kPathSeparator + kFileName;
        // Shared with no one, and never a link or anything that was there.
        file_ = ::CreateFileW(WideText(filePath_).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file_ == kNoHandle) {
            throw EFCreateError(u"Cannot create file \"" + PathText(filePath_) + u"\". " +
                                LastErrorText());
        }
        WriteWhole(file_, held_, filePath_);
        held_.clear();
        held_.shrink_to_fit();
    }
    WriteWhole(file_, bytes, filePath_);
}

bool HeldOutput::WriteTo(std::FILE* out) {
    if (file_ == kNoHandle) {
        return std::fwrite(held_.data(), 1, held_.size(), out) == held_.size() &&
               std::fflush(out) == 0;
    }
    // Reads the last error when it is called, so call it straight after the failed system call.
    const auto readError = [&] {
        return EFOpenError(u"Cannot read file \"" + PathText(filePath_) + u"\". " +
                           LastErrorText());
    };
    // Without this the first read would start at the end, get nothing, and pass for a complete
    // copy.
    if (!::SetFilePointerEx(file_, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        throw readError();
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file_, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            throw readError();
        }
        if (got == 0) {
            // The stream may have only buffered the bytes, so a refusal can first show in the
            // flush.
            return std::fflush(out) == 0;
        }
        if (std::fwrite(buffer.data(), 1, got, out) != got) {
            return false;
        }
    }
}

}  // namespace platform
