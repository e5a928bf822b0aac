#pragma once

#include <string>

#include "input/text_list.h"

namespace velkoria {

// The path of the reference file, data/KEN_ALL.CSV under the program folder.
std::string ReferenceFilePath(const std::string& appFolder);

// What a build saw of the reference file, for a caller that says more than
// the report does.
struct ReferenceReading {
    std::size_t rows = 0;  // lines taken into the index
    // The 1-based line at which the build failed; 0 when it did not fail
    // while taking in a line.
    std::size_t failedLine = 0;
};

// Builds the postal index from `appFolder`/data/KEN_ALL.CSV: one work file
// per prefecture in `workFolder`, and the range entry of each prefecture
// group ("lowest,highest,prefecture") in reference order. A failed build is
// reported, asks the application to end, and still gives the entries made
// so far, the group in progress last. A build of the same reference bytes
// kept in the user's cache folder (postal_index_cache.h) is taken instead,
// its work files put in place as the build would have written them; a whole
// build is kept there for later runs.
TextList BuildPostalIndex(const std::string& appFolder, const std::string& workFolder,
                          ReferenceReading& reading);

}  // namespace velkoria
