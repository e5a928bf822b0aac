#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A replacement (ReplaceFileBytes) writes its new file beside the file as
// "<name>.<process>.<n>.tmp" and then gives it the file's name; a process
// killed outright in between leaves the new file behind, and the next
// replacement of the same file removes it.
namespace platform {

// Removes the new files beside `path` left by replacements whose process no
// longer runs; those of processes that still run, and everything else, stay.
// Never throws.
void RemoveAbandonedReplacements(const std::string& path);

// What each system answers for it:
// whether the process of that id runs (one that cannot be asked counts as
// running, so that its file stays);
bool ProcessRuns(std::uint32_t id);
// removes the file when it is a plain file that this user may remove, never
// what a link points to.
void RemoveAbandonedFile(const std::filesystem::path& file);

}  // namespace platform
