/*
 * Finds leftover new files by their names alone and removes those whose process has ended. Each
 * entry beside the file is narrowed by prefix and suffix, ReplacingProcess reads the id between
 * them, and ProcessRuns decides whether RemoveAbandonedFile is called.
 */
#include "platform/abandoned_replacements.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/filesystem_path.h"

namespace platform {
namespace {

// The process of a name "<process>.<n>" (between the file's name and
// ".tmp"); none for any other name.
std::optional<std::uint32_t> ReplacingProcess(std::string_view middle) {
    const size_t dot = middle.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size() ||
        middle.find_first_not_of("0123456789", dot + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint32_t id = 0;
    // The end check refuses "12a.3", where parsing stops early; an id past 32 bits, such as
    // 4294967296, comes back as an error.
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + dot, id);
    // No process of id 0 makes files.
    if (error != std::errc() || end != middle.data() + dot || id == 0) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

void RemoveAbandonedReplacements(const std::string& path) {
    const std::filesystem::path whole = FilesystemPath(path);
    const std::string prefix = NativePath(whole.filename()) + '.';
    const std::filesystem::path folder =
        whole.has_parent_path() ? whole.parent_path() : std::filesystem::path(".");
    std::error_code error;
    // A folder that cannot be opened gives an empty loop.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = NativePath(entry.path().filename());
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) {
            continue;
        }
        // For "a.dat.12.3.tmp" this passes "12.3". For "a.tmp" beside "a" the length wraps round,
        // substr cuts it to "tmp", and the missing dot refuses it.
        const std::optional<std::uint32_t> process = ReplacingProcess(
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4));
        if (process && !ProcessRuns(*process)) {
            RemoveAbandonedFile(entry.path());
        }
    }
}

}  // namespace platform
