#pragma once

#include <cstdio>
#include <string_view>

// The command's standard streams: standard output takes the export's bytes
// exactly as they are, and both streams take messages as UTF-8 text.
namespace platform {

// Makes standard output and standard error pass every byte through as it is
// written. Windows' C runtime would otherwise write each line feed as CR LF,
// and an export would no longer be the bytes it is on Linux; POSIX streams
// never change what they carry.
void PassStandardStreamBytesThrough();

// Writes UTF-8 text to standard output or standard error: as characters when
// the stream is a Windows console, which shows bytes in its own code page;
// as the bytes themselves everywhere else.
void WriteText(std::FILE* stream, std::string_view utf8);

// Whether the stream goes to a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

}  // namespace platform
