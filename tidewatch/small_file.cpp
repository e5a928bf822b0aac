/*
 * Reads a whole file into memory under a size limit. The size is checked once before reading and
 * again on what was read, and failures to open or read are reported as CheckFailure with the path
 * quoted.
 */
#include "tidewatch/small_file.h"

#include <memory>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/path_text.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

std::u16string Quoted(const std::string& path) { return u"「" + platform::PathText(path) + u"」"; }

}  // namespace

std::string ReadSmallFile(const std::string& path, std::size_t most) {
    std::u16string reason;
    const std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path, reason);
    if (!file) {
        throw CheckFailure(Quoted(path) + u"を読めません。\n" + reason);
    }
    const std::u16string tooBig = Quoted(path) + u"は大きすぎるため読みません（" +
                                  text::Utf8ToUtf16(std::to_string(most)) + u" バイトまで）。";
    if (file->Size() > most) {
        throw CheckFailure(tooBig);
    }
    // One byte more than allowed tells a file that grew since it was opened.
    std::string bytes(most + 1, '\0');
    try {
        // Shrinks the buffer to what was read. With a limit of 65536 the buffer holds 65537 bytes,
        // and filling it means the file is too big.
        bytes.resize(file->Read(bytes.data(), bytes.size()));
    } catch (const platform::Exception& failure) {
        // Rethrown as CheckFailure so that a failed read reaches the caller just as a failed open
        // does.
        throw CheckFailure(Quoted(path) + u"を読めません。\n" + failure.Message());
    }
    if (bytes.size() > most) {
        throw CheckFailure(tooBig);
    }
    return bytes;
}

}  // namespace tidewatch
