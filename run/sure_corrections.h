#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace velkoria {

class CheckProgram;
class ResultRows;

// What the sure candidates of a run's problem rows give, as the result
// window's "correct them all" asks about them and then marks them.
struct SureCorrections {
    // The row and its sure code, seven digits, in the order of the rows.
    std::vector<std::pair<std::size_t, std::string>> codes;
    std::size_t codeIsRight = 0;  // the sure code is the row's own
    std::size_t several = 0;      // candidates, none sure
    std::size_t none = 0;         // no candidate at all
};

// The sure code of every row judged "住所変換エラー！" or "住所アンマッチ！"
// that has one (ResultRowCorrection). Throws platform::Exception when the
// reverse index cannot be built.
SureCorrections FindSureCorrections(CheckProgram& engine, const ResultRows& rows);

}  // namespace velkoria
