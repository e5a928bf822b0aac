#pragma once

#include <string_view>

namespace velkoria {

// The address book is read only from a file whose extension is exactly
// ".csv" or ".CSV"; other spellings such as ".Csv" do not count. The path is
// its code page 932 form (platform::AnsiFormOfPath), as the rule compares it.
bool HasCsvExtension(std::string_view ansiPath);

}  // namespace velkoria
