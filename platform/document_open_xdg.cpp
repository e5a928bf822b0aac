#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/detached_process.h"
#include "platform/document_open.h"
#include "platform/hooks.h"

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

// The desktop's own opener, xdg-open, which hands the document on to the
// associated program.
bool OpenWithDesktop(const std::string& target, const std::string& workingFolder) {
    std::string argument = target;
    if (!IsAddress(target)) {
        std::error_code error;
        const std::filesystem::path document = std::filesystem::absolute(argument, error);
        if (error || !std::filesystem::exists(document, error)) {
            return false;
        }
        argument = document.string();
    }
    return StartDetachedProcess({"xdg-open", argument}, workingFolder);
}

}  // namespace

bool OpenDocument(const std::string& target, const std::string& workingFolder) {
    const auto& open = InstalledHooks().openDocument;
    return open ? open(target, workingFolder) : OpenWithDesktop(target, workingFolder);
}

}  // namespace platform
