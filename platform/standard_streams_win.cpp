/*
 * Sends text to a Windows console as UTF-16 and to a file or pipe as bytes; one console probe
 * decides this and also tells whether a stream is a terminal.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/standard_streams.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

// The console behind the stream; null when the stream goes elsewhere.
HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so a file, a pipe or NUL gives null.
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

void PassStandardStreamBytesThrough() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void WriteText(std::FILE* stream, std::string_view utf8) {
    const HANDLE console = ConsoleOf(stream);
    if (console == nullptr) {
        std::fwrite(utf8.data(), 1, utf8.size(), stream);
        return;
    }
    // WriteConsoleW bypasses stdio's buffer, so text still waiting there must go out first to keep
    // its order.
    std::fflush(stream);
    const std::wstring wide = WideText(utf8);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

}  // namespace platform
