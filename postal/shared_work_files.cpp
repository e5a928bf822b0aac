/*
 * Parses each path under a lock of its own, so that a long parse holds up only the threads that
 * want the same file.
 */
#include "postal/shared_work_files.h"

namespace velkoria {

std::shared_ptr<const WorkFileContent> SharedWorkFiles::Get(
    const std::string& path, const platform::FileIdentity& identity) {
    Kept* kept = nullptr;
    {
        std::lock_guard lock(mutex_);
        // The map holds pointers, so `kept` stays valid when another thread's insertion rehashes
        // it.
        std::unique_ptr<Kept>& slot = files_[path];
        if (!slot) {
            slot = std::make_unique<Kept>();
        }
        kept = slot.get();
    }
    std::lock_guard lock(kept->parsing);
    if (kept->identity != identity) {
        auto content = std::make_shared<WorkFileContent>();
        ParseWorkFile(path, *content);
        kept->content = std::move(content);
        // Set only after the parse: if that throws, the old identity and content still belong
        // together.
        kept->identity = identity;
    }
    return kept->content;
}

}  // namespace velkoria
