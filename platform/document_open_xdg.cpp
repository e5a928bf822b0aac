#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/detached_process.h"
#include "platform/document_open.h"
#include "platform/program_output.h"

namespace platform {
namespace {

// "scheme://…": a letter, then letters, digits, "+", "-" or ".", then "://".
bool IsAddress(std::string_view target) {
    const size_t colon = target.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (size_t i = 0; i < colon; ++i) {
        const char c = target[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) {
            return false;
        }
    }
    return true;
}

// The first line of a program's output, without what follows a ";".
std::string FirstWord(const std::optional<std::string>& output) {
    if (!output) {
        return {};
    }
    const std::string_view text = *output;
    return std::string(text.substr(0, text.find_first_of(";\r\n")));
}

// Whether the desktop associates a program with the document's type, as
// xdg-open looks it up. Without one, xdg-open has nothing to hand it to
// (as when no PDF viewer is installed) and fails after it has been started.
bool HasAssociatedProgram(const std::string& document) {
    const std::string type = FirstWord(ProgramOutput({"xdg-mime", "query", "filetype", document}));
    return !type.empty() &&
           !FirstWord(ProgramOutput({"xdg-mime", "query", "default", type})).empty();
}

}  // namespace

// The desktop's own opener, xdg-open, which hands the document on to the
// associated program.
bool SystemOpenDocument(const std::string& target, const std::string& workingFolder) {
    std::string argument = target;
    if (!IsAddress(target)) {
        std::error_code error;
        const std::filesystem::path document = std::filesystem::absolute(argument, error);
        if (error || !std::filesystem::exists(document, error)) {
            return false;
        }
        argument = document.string();
        if (!HasAssociatedProgram(argument)) {
            return false;
        }
    }
    return StartDetachedProcess({"xdg-open", argument}, workingFolder);
}

}  // namespace platform
