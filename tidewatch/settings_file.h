#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace tidewatch {

// A small text file of "name=value" lines, as the checker's settings and an
// update source's manifest are written: UTF-8 unless a byte-order mark says
// UTF-16, blank lines and lines that begin with "#" ignored, spaces around
// names and values dropped. Names and values are UTF-8 bytes, and a value
// without a mark is kept byte for byte, as a folder's name must be. A later
// line replaces an earlier one of the same name.
using Settings = std::map<std::string, std::string>;

// At most this many bytes are read of a settings file or a manifest.
inline constexpr std::size_t kMostSettingsBytes = 64 * 1024;

// The settings in the bytes of a file; `path` names the file in a failure.
// Throws CheckFailure naming the line for a line without "=".
Settings ParseSettings(std::string_view bytes, const std::string& path);

// Reads the file as ReadSmallFile does and parses it. Throws CheckFailure.
Settings ReadSettings(const std::string& path);

}  // namespace tidewatch
