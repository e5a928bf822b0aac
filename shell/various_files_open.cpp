#include "shell/various_files_open.h"

#include <string_view>
#include <vector>

#include "platform/document_open.h"
#include "platform/files.h"

namespace velkoria {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

// The parts between separators; a run of separators counts as one, and
// separators at either end make no empty part. A path from the root of a
// system whose root has no name (as "C:" names a drive) begins with that
// empty name as its first part.
std::vector<std::string_view> PartsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    if (kSeparator == '/' && path.front() == '/') {
        parts.emplace_back();
    }
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = std::min(path.find(kSeparator, start), path.size());
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

bool VariousFilesOpen::Open() const {
    if (path_.empty()) {
        return false;
    }
    if (std::string_view(path_).starts_with("http://")) {
        return platform::OpenDocument(path_, "");
    }
    const std::vector<std::string_view> parts = PartsOf(path_);
    if (parts.size() < 2) {
        return false;
    }
    // The folder that holds the document: C:\a\b\manual.pdf gives C:\a\b,
    // C:\manual.pdf gives C:\ (and /manual.pdf gives /).
    std::string folder(parts.front());
    folder += kSeparator;
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        if (i > 1) {
            folder += kSeparator;
        }
        folder += parts[i];
    }
    return platform::OpenDocument(path_, folder);
}

}  // namespace velkoria
