#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/verdict.h"
#include "run/result_rows.h"

// The export file's content: line 1 the column captions, then the chosen
// result rows in address-book order, in the export dialect (code page 932,
// CR LF after every line, nine fields a line, a field quoted only when it
// holds a comma or a double quote).
namespace velkoria {

// The export choices, numbered as the result window lists them.
enum class ExportChoice {
    None = 0,
    All = 1,
    ConversionError = 2,
    Mismatch = 3,
    OkExceptPart = 4,
    Ok = 5,
    ConversionErrorOrMismatch = 6,
    AnyProblem = 7,
};

// Whether a row of this verdict (none: a row without one) goes into the
// export; a choice outside 1 to 6 counts as AnyProblem.
bool ExportIncludes(ExportChoice choice, std::optional<Verdict> verdict);

// One result row (as SplitCommaText cuts it) as a line of the export file,
// without its line end.
std::string ExportRow(std::string_view row);

// A column after the nine that the batch command may add: its caption and
// the cell of each row written, made from the row's fields.
struct ExtraColumn {
    std::string caption;
    // The fields are valid during the call only.
    std::function<std::string(const std::vector<std::string_view>& fields)> cell;
};

// The export made as the rows come: the captions line at once, then each
// chosen row, handed to `write` in pieces of about a megabyte that end with
// whole lines, so that a big export never has to be held whole. Every choice
// writes the rows as stored, so that an empty field stays empty. With
// `extra`, every line has its field after the nine, quoted as they are.
class ExportWriter {
  public:
    ExportWriter(ExportChoice choice, std::function<void(std::string_view)> write,
                 const ExtraColumn* extra = nullptr);

    // Adds the row when its verdict is chosen.
    void Add(std::string_view row);

    // The fields of the row added last, whether it was chosen or not, as
    // SplitCommaText cuts it; valid until the next Add, while that row's
    // text lives.
    const std::vector<std::string_view>& LastFields() const;

    // Hands over what is left; call once, after the last row.
    void Finish();

  private:
    ExportChoice choice_;
    std::function<void(std::string_view)> write_;
    const ExtraColumn* extra_;
    std::string piece_;
    // The row added last; its fields are cut only when needed.
    std::string_view row_;
    mutable bool cut_ = false;
    // One field list for every row, so that its storage is reused.
    mutable std::vector<std::string_view> fields_;
    mutable std::string unquoted_;
};

// The export of a run's rows, handed to `write` as ExportWriter hands it.
void WriteExport(const ResultRows& rows, ExportChoice choice,
                 const std::function<void(std::string_view)>& write,
                 const ExtraColumn* extra = nullptr);

// The same bytes, whole.
std::string ExportText(const ResultRows& rows, ExportChoice choice);

}  // namespace velkoria
