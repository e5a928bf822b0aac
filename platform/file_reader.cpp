/*
 * Wraps the platform's two-argument Open: one form drops the reason and returns null, the other
 * puts the reason into the EFOpenError it throws.
 */
#include "platform/file_reader.h"

#include "platform/exceptions.h"
#include "platform/path_text.h"

namespace platform {

std::unique_ptr<FileReader> FileReader::Open(const std::string& path) {
    std::u16string reason;
    return Open(path, reason);
}

std::unique_ptr<FileReader> FileReader::OpenExisting(const std::string& path) {
    std::u16string reason;
    std::unique_ptr<FileReader> file = Open(path, reason);
    if (!file) {
        throw EFOpenError(u"Cannot open file \"" + PathText(path) + u"\". " + reason);
    }
    return file;
}

}  // namespace platform
