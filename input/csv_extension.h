#pragma once

#include <string_view>

namespace velkoria {

// The address book is read only from a file whose extension is exactly
// ".csv" or ".CSV"; other spellings such as ".Csv" do not count.
bool HasCsvExtension(std::string_view ansiPath);

}  // namespace velkoria
