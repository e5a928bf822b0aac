#include <filesystem>
#include <system_error>

#include "platform/detached_process.h"
#include "platform/document_open.h"
#include "platform/hooks.h"
#include "text/unicode.h"

namespace platform {
namespace {

// "scheme://…": a letter, then letters, digits, "+", "-" or ".", then "://".
bool IsAddress(std::u16string_view target) {
    const size_t colon = target.find(u"://");
    if (colon == std::u16string_view::npos || colon == 0) {
        return false;
    }
    for (size_t i = 0; i < colon; ++i) {
        const char16_t c = target[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(i > 0 && other)) {
            return false;
        }
    }
    return true;
}

// The desktop's own opener, xdg-open, which hands the document on to the
// associated program.
bool OpenWithDesktop(const std::u16string& target, const std::u16string& workingFolder) {
    std::string argument = text::Utf16ToUtf8(target);
    if (!IsAddress(target)) {
        std::error_code error;
        const std::filesystem::path document = std::filesystem::absolute(argument, error);
        if (error || !std::filesystem::exists(document, error)) {
            return false;
        }
        argument = document.string();
    }
    return StartDetachedProcess({"xdg-open", argument}, text::Utf16ToUtf8(workingFolder));
}

}  // namespace

bool OpenDocument(const std::u16string& target, const std::u16string& workingFolder) {
    const auto& open = InstalledHooks().openDocument;
    return open ? open(target, workingFolder) : OpenWithDesktop(target, workingFolder);
}

}  // namespace platform
