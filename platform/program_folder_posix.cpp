/*
 * Follows the link /proc/self/exe, which Linux points at the running executable, so the current
 * folder plays no part.
 */
#include <system_error>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/unicode.h"

namespace platform {

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw EFOpenError(u"Cannot find the running program's file. " +
                          Utf8ToUtf16(error.message()));
    }
    // /opt/tool/bin/app gives /opt/tool/bin.
    return AnsiPath(program.parent_path());
}

}  // namespace platform
