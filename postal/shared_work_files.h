#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/file_identity.h"
#include "postal/work_file_content.h"

namespace velkoria {

// The work files that the lookups of several threads have parsed: a file is
// parsed once for each identity it is seen with, however many threads ask
// for it, and they share the content. Any thread may ask.
class SharedWorkFiles {
  public:
    // The content of the file at `path`, parsed when the file was seen with
    // `identity`: the one kept for that identity, or parsed now and kept
    // instead of any other. A thread that asks for a file being parsed
    // waits for it. Throws platform::Exception as a fresh read would, and
    // keeps nothing new then.
    std::shared_ptr<const WorkFileContent> Get(const std::string& path,
                                               const platform::FileIdentity& identity);

  private:
    struct Kept {
        std::mutex parsing;
        std::optional<platform::FileIdentity> identity;
        std::shared_ptr<const WorkFileContent> content;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Kept>> files_;
};

}  // namespace velkoria
