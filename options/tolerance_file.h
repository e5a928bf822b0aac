#pragma once

#include <string>

#include "input/text_list.h"

namespace velkoria {

// Whether the diagnosis forgives how people write addresses (表記ゆれを許容する).
// The setting has a file of its own, data/tolerance.dat, so that setup.dat
// stays as older editions read it; their diagnosis never learns of it.

// The path of the setting's file under the program folder.
std::string ToleranceFilePath(const std::string& programFolder);

// On only when the file's first line is the line of "on". A missing, empty
// or unrecognised file means off and is left as it is: the setting is off
// until someone turns it on. `lines` is the reader's own copy of the file's
// lines; its remembered encoding decides the encoding of a later write.
// Throws EFOpenError when a file is there but cannot be read.
bool ReadTolerance(const std::string& programFolder, TextList& lines);

// Replaces the file, in one step, with the one line of the setting, in the
// encoding `lines` last read. Throws EFCreateError.
void WriteTolerance(const std::string& programFolder, bool tolerant, TextList& lines);

}  // namespace velkoria
