#pragma once

#include <cstddef>
#include <string>

namespace tidewatch {

// The whole of a small regular file, read without waiting on anything that
// is no regular file (a named pipe, a device) and without reading more than
// `most` bytes of one that is too big. Throws CheckFailure telling why.
std::string ReadSmallFile(const std::string& path, std::size_t most);

}  // namespace tidewatch
