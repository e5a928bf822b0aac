#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/text_list.h"

namespace velkoria {

// A setting that is on or off, kept as one line in a file of its own under
// data/, so that data/setup.dat stays as older editions read it.

// What the file at `path` says: true for `onLine`, false for `offLine`,
// nothing for a missing, empty or unrecognised file, which is left as it
// is. `lines` is the reader's own copy of the file's lines; its remembered
// encoding decides the encoding of a later write. Throws EFOpenError when a
// file is there but cannot be read.
std::optional<bool> ReadSwitchFile(const std::string& path, std::u16string_view onLine,
                                   std::u16string_view offLine, TextList& lines);

// Replaces the file, in one step, with the one line `line`, in the encoding
// `lines` last read. Throws EFCreateError.
void WriteSwitchFile(const std::string& path, std::u16string_view line, TextList& lines);

}  // namespace velkoria
