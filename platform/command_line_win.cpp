#include <windows.h>

#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/wide_text_win.h"

namespace platform {

// main()'s own arguments are in the ANSI code page, which would turn every
// character it lacks into "?".
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> result;
    if (arguments == nullptr) {
        return result;
    }
    for (int i = 1; i < count; ++i) {
        result.push_back(Utf8Text(arguments[i]));
    }
    ::LocalFree(arguments);
    return result;
}

}  // namespace platform
