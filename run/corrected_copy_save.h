#pragma once

#include <cstddef>
#include <string>

#include "run/judged_book.h"
#include "run/row_corrections.h"

namespace velkoria {

// How saving a corrected copy of the judged book ended.
struct CorrectedCopySave {
    enum class Outcome {
        Saved,
        // Something is at the destination already: nothing is replaced.
        NameTaken,
        // The book is not the file that was judged any more (or cannot be
        // told to be): the rows would no longer name its records. Nothing is
        // left at the destination.
        BookChanged,
    };
    Outcome outcome = Outcome::Saved;
    std::size_t written = 0;  // records that took their new code
    // Records whose field could not take the code without another field
    // reading otherwise; they are copied as they are.
    std::size_t kept = 0;
};

// Writes a copy of `book` to `destination`, a new file, in which the record
// of each corrected row carries its new code (CorrectedBook); row n is the
// book's record n, after the column-name line when there is one. A failure
// to read or write throws platform::Exception and leaves no file behind.
CorrectedCopySave SaveCorrectedCopy(const JudgedBook& book, const RowCorrections& corrections,
                                    const std::string& destination);

}  // namespace velkoria
