/*
 * Hands text straight to stdio, as POSIX streams translate no line feeds and a terminal takes the
 * same bytes.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

namespace platform {

void PassStandardStreamBytesThrough() {}

void WriteText(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace platform
