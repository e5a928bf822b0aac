/*
 * Copies the book through CorrectedBook into a new file, which lasts only if Keep is reached. The
 * identity check runs before the copy and again after Finish, since corrections name their records
 * by position.
 */
#include "run/corrected_copy_save.h"

#include <memory>
#include <string_view>

#include "input/corrected_book.h"
#include "platform/files.h"

namespace velkoria {
namespace {

bool StillTheJudgedBook(const JudgedBook& book) {
    // A book without an identity counts as changed, whatever IdentifyFile gives for its path.
    return book.identity && platform::IdentifyFile(book.path) == book.identity;
}

}  // namespace

CorrectedCopySave SaveCorrectedCopy(const JudgedBook& book, const RowCorrections& corrections,
                                    const std::string& destination) {
    using Outcome = CorrectedCopySave::Outcome;
    if (!StillTheJudgedBook(book)) {
        return {Outcome::BookChanged};
    }
    std::unique_ptr<platform::NewFile> file = platform::NewFile::Create(destination);
    if (!file) {
        return {Outcome::NameTaken};
    }
    CorrectedCopySave save;
    CorrectedBook copy(book.path, book.mapping.postalCodeColumn,
                       [&](std::string_view bytes) { file->Write(bytes); });
    // With a column-name line, row 0 is record 1.
    const std::size_t firstRecord = book.headerOption ? 1 : 0;
    for (const auto& [row, code] : corrections) {
        switch (copy.Correct(firstRecord + row, code)) {
            case CorrectedBook::Outcome::CodeWritten:
                ++save.written;
                break;
            case CorrectedBook::Outcome::RecordKept:
                ++save.kept;
                break;
            case CorrectedBook::Outcome::NoSuchRecord:
                // Returning here drops `file` before Keep, so what was already written goes with
                // it.
                return {Outcome::BookChanged};
        }
    }
    copy.Finish();
    // A change while the copy was read would have mixed two books.
    if (!StillTheJudgedBook(book)) {
        return {Outcome::BookChanged};
    }
    file->Keep();
    return save;
}

}  // namespace velkoria
