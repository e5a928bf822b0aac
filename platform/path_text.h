#pragma once

#include <string>
#include <string_view>

// A path is a std::string in the system's own form, and reaches the file
// system exactly as it came: from the command line, a dialog, a drop, the
// environment or the program's own location. On Linux that is the bytes of
// the name, in practice UTF-8; on Windows it will be the UTF-8 form of the
// UTF-16 name, which the Windows file calls turn back. Only what is shown
// or compared goes through these conversions.
namespace platform {

// The path as text for a window or a message, as well as it can be shown:
// bytes that are no character show as U+FFFD.
std::u16string PathText(std::string_view path);

// The path that text typed or chosen in a window names.
std::string PathFromText(std::u16string_view text);

// The path's code page 932 form, for the rules that compare that form (the
// ".csv" test); characters code page 932 lacks become "?". Never opened.
std::string AnsiFormOfPath(std::string_view path);

// A file name that the system makes from code page 932 text (a prefecture's
// work file, the export's name), in the system's own form.
std::string PathFromAnsi(std::string_view ansiName);

}  // namespace platform
