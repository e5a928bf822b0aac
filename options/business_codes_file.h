#pragma once

#include <string>

#include "input/text_list.h"

namespace velkoria {

// Whether the diagnosis also knows the postal codes that Japan Post gives
// businesses, public offices and PO boxes (事業所の個別番号も確かめる), kept
// in data/business_codes.dat.

// The path of the setting's file under the program folder.
std::string BusinessCodesFilePath(const std::string& programFolder);

// Off only when the file's first line is the line of "off": a missing,
// empty or unrecognised file means on, and is left as it is. `lines` is the
// reader's own copy of the file's lines; its remembered encoding decides
// the encoding of a later write. Throws EFOpenError when a file is there
// but cannot be read.
bool ReadBusinessCodes(const std::string& programFolder, TextList& lines);

// Replaces the file, in one step, with the one line of the setting, in the
// encoding `lines` last read. Throws EFCreateError.
void WriteBusinessCodes(const std::string& programFolder, bool on, TextList& lines);

}  // namespace velkoria
