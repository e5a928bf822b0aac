#pragma once

#include <string>
#include <string_view>

#include "input/text_list.h"

namespace velkoria {

// How much of an address the diagnosis compares, kept as one line of
// data/setup.dat.
enum class MatchLevel { All, SkipPrefecture, NoMatching };

// The path of the file `name` in the data folder under the program folder.
std::string DataFilePath(const std::string& programFolder, std::string_view name);

// The path of the options file under the program folder.
std::string OptionsFilePath(const std::string& programFolder);

// Reads the level, creating a missing file and repairing an unrecognised
// one with the All line. `lines` is the reader's own copy of the file's
// lines; its remembered encoding decides the encoding of any write.
// Throws EFOpenError, EFCreateError, or EStringListError for a file with no line.
MatchLevel ReadMatchLevel(const std::string& programFolder, TextList& lines);

// Replaces the file with the one line of `level`, in the encoding that
// `lines` last read. Throws EFCreateError.
void WriteMatchLevel(const std::string& programFolder, MatchLevel level, TextList& lines);

}  // namespace velkoria
