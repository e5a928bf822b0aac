#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace velkoria {

// The postal codes that the user has chosen for result rows, to go into a
// corrected copy of the book: a row's code is seven ASCII digits.
class RowCorrections {
  public:
    // Row `row` takes `code`, in place of any it had. Throws
    // std::invalid_argument for a code that is not seven digits.
    void Mark(std::size_t row, std::string_view code);
    // Row `row` keeps the book's code again.
    void Undo(std::size_t row) { codes_.erase(row); }
    void Clear() { codes_.clear(); }

    // The row's new code; nothing when it keeps its own.
    const std::string* CodeOf(std::size_t row) const;
    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }

    // In the order of the rows.
    std::map<std::size_t, std::string>::const_iterator begin() const { return codes_.begin(); }
    std::map<std::size_t, std::string>::const_iterator end() const { return codes_.end(); }

  private:
    std::map<std::size_t, std::string> codes_;
};

}  // namespace velkoria
