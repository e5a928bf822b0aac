#pragma once

#include <string>

namespace platform {

// Opens a document, or an address such as "http://…", with the program that
// the desktop associates with it; an empty working folder keeps the current
// one. True when the desktop took it; a document that is not there, or whose
// type no program is associated with, is refused. The installed hook answers
// in its place when there is one.
bool OpenDocument(const std::string& target, const std::string& workingFolder);

// The system's opener, without the hook: xdg-open on Linux, the shell's
// "open" (ShellExecuteW) on Windows.
bool SystemOpenDocument(const std::string& target, const std::string& workingFolder);

}  // namespace platform
