#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/result_rows.h"
#include "text/line_list.h"

namespace velkoria::test_support {

// A book's lines, as LoadAddressBook keeps them.
std::shared_ptr<const text::LineList> LineListOf(const std::vector<std::string>& lines);
std::vector<std::string> LinesOf(const text::LineList& lines);

// Result rows that give `rowTexts` back (nine cells each, a verdict last):
// each row's first seven cells become a book line, judged with columns 1 to 7.
ResultRows ResultRowsOf(const std::vector<std::string>& rowTexts);
// The rows' text.
std::vector<std::string> RowTextsOf(const ResultRows& rows);

}  // namespace velkoria::test_support
