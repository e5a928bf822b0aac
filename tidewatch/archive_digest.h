#pragma once

#include <string>

namespace tidewatch {

// Copies the file, a new one at `to`, and returns the SHA-256 of the bytes
// copied as 64 lower-case hexadecimal digits: what is checked is then what
// is unpacked, whatever happens to the source meanwhile. Throws CheckFailure.
std::string CopyWithSha256(const std::string& fromPath, const std::string& toPath);

}  // namespace tidewatch
