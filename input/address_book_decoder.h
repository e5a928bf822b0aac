#pragma once

#include "platform/file_reader.h"
#include "text/text_encoding.h"

namespace velkoria {

// The encoding of an address book. A byte-order mark tells it. A book
// without one is UTF-8 when it is UTF-8 throughout and holds a character of
// more than one byte, as spreadsheets and most Linux tools write it; any
// other book is code page 932. Reads the file as far as it takes to tell, and
// leaves it at its start again. Throws EFOpenError when the file cannot be
// read.
text::TextEncoding AddressBookEncoding(platform::FileReader& file);

// How an address book's bytes become text, in the encoding above.
text::AnsiLineDecoder AddressBookDecoder(platform::FileReader& file);

}  // namespace velkoria
