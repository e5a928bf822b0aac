#pragma once

#include <string>

namespace tidewatch {

// Copies the file, a new one at `to`, and returns the SHA-256 of the bytes
// copied as 64 lower-case hexadecimal digits: what is checked is then what
// is unpacked, whatever happens to the source meanwhile. Only a regular file
// is copied, never waited on; every write is checked, and a copy that fails
// leaves nothing at `to`. Throws CheckFailure telling why.
std::string CopyWithSha256(const std::string& fromPath, const std::string& toPath);

}  // namespace tidewatch
