#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "diagnosis/verdict.h"

namespace velkoria {

class ResultRows;

// How many rows of each verdict a run gave, as the command's last line and
// the result window's summary tell them.
class VerdictCounts {
  public:
    VerdictCounts() = default;
    // The counts of a completed run's rows.
    explicit VerdictCounts(const ResultRows& rows);

    void Count(Verdict verdict) {
        ++counts_[static_cast<std::size_t>(verdict)];
        ++total_;
    }
    std::size_t Of(Verdict verdict) const { return counts_[static_cast<std::size_t>(verdict)]; }
    std::size_t Total() const { return total_; }

    // "住所変換エラー！ 3件、住所アンマッチ！ 1件、一部を除きＯＫ！ 0件、ＯＫ！ 6件（計 10件）".
    std::u16string Line() const;

  private:
    // In the order of the enum.
    std::array<std::size_t, 4> counts_{};
    std::size_t total_ = 0;
};

}  // namespace velkoria
