#pragma once

#include <string>
#include <string_view>

// Code page 932 straight to UTF-8, for exports of many megabytes: the same
// bytes as Utf16ToUtf8(FromAnsi(ansi)), undecodable bytes and a lead byte cut
// at the end included, without a UTF-16 text between them.
namespace text {

// Appends the UTF-8 form of `ansi` to `out`, whose storage a loop over many
// pieces reuses.
void AppendAnsiAsUtf8(std::string_view ansi, std::string& out);

}  // namespace text
