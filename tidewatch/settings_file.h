#pragma once

#include <map>
#include <string>

namespace tidewatch {

// A small text file of "name=value" lines, as the checker's settings and an
// update source's manifest are written: UTF-8 (a byte-order mark allowed) or
// code page 932, blank lines and lines that begin with "#" ignored, spaces
// around names and values dropped. Names are taken as written; a later line
// replaces an earlier one of the same name.
using Settings = std::map<std::u16string, std::u16string>;

// Throws platform::EFOpenError when the file cannot be
// read, and CheckFailure naming the line for a line without "=".
Settings ReadSettings(const std::string& path);

}  // namespace tidewatch
