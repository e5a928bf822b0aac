#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "input/corrected_book.h"
#include "platform/private_work_folder.h"
#include "run/code_suggestions.h"
#include "run/export_thread.h"

namespace velkoria {

// The copy of the address book that --fix-output writes: a file created at
// the start, as the export's is, that gets every record of the book with the
// sure code of each problem record written into its postal code field, and
// is removed again unless the run completes. The copy is written on a thread
// of its own, beside the export that finds the codes.
class FixedCopy {
  public:
    // Creates the file at `path` in `workFolder`'s care; Ready() says whether
    // that worked. Throws EFOpenError when the book cannot be read.
    FixedCopy(const std::string& path, const std::string& bookPath, std::int32_t postalCodeColumn,
              platform::PrivateWorkFolder& workFolder);
    ~FixedCopy();
    FixedCopy(const FixedCopy&) = delete;
    FixedCopy& operator=(const FixedCopy&) = delete;

    // False when something took the file's name first.
    bool Ready() const { return file_ != nullptr; }

    // What becomes of record `record` (0-based among the record lines, the
    // column-name line first), in the order of the records. Throws what the
    // copy's thread met with an earlier code: platform::Exception when the
    // book no longer has that record (it changed during the run), or could
    // not be read or the copy written.
    void Add(std::uint64_t record, const RowCorrection& correction);

    // The rest of the book goes into the copy. Throws as Add does.
    void Finish();
    // The copy is complete: the file is kept.
    void Keep();

    // "郵便番号を修正 N件（…）" for standard error.
    std::u16string Line() const;

  private:
    // On the copy's thread: a code and its record, as Add queued them.
    void Write(std::string_view queued);

    platform::PrivateWorkFolder& workFolder_;
    std::unique_ptr<platform::NewFile> file_;
    std::unique_ptr<CorrectedBook> copy_;
    bool kept_ = false;
    std::uint64_t fixed_ = 0;
    std::uint64_t codeIsRight_ = 0;
    std::uint64_t several_ = 0;
    std::uint64_t none_ = 0;
    // Sure, but the field could not take the code without changing another.
    std::uint64_t keptAsWritten_ = 0;
    // Last, so that it has ended before what it writes with goes.
    std::optional<ExportThread> writing_;
};

}  // namespace velkoria
