#pragma once

#include <string>

#include "postal/business_index.h"

namespace velkoria {

// The path of the business data, data/JIGYOSYO.CSV under the program folder.
std::string BusinessFilePath(const std::string& appFolder);

// What a build saw of the business data, for a caller that tells the user.
struct BusinessReading {
    bool present = false;    // whether there was a file to read
    std::u16string failure;  // why it could not be read; empty when it could
};

// The business codes of `appFolder`/data/JIGYOSYO.CSV, read as Japan Post's
// files are read. The data is optional: without the file, or when it cannot
// be read, the index is empty and the diagnosis goes on without it. A row
// without the eight fields up to the code is left out.
BusinessIndex BuildBusinessIndex(const std::string& appFolder, BusinessReading& reading);

}  // namespace velkoria
