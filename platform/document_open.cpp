/*
 * Passes the request to the installed hook or, without one, to the system's opener, and returns
 * that answer unchanged.
 */
#include "platform/document_open.h"

#include "platform/hooks.h"

namespace platform {

bool OpenDocument(const std::string& target, const std::string& workingFolder) {
    const auto& open = InstalledHooks().openDocument;
    return open ? open(target, workingFolder) : SystemOpenDocument(target, workingFolder);
}

}  // namespace platform
