#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidewatch {

// An edition of Velkoria, as "1.2.3": at most eight numbers of at most nine
// digits, separated by dots, compared number by number, a missing number
// counting as 0 (1.2 is 1.2.0).
class Edition {
  public:
    // Nothing for text that is no edition.
    static std::optional<Edition> Parse(std::string_view text);

    const std::string& Text() const { return text_; }
    std::strong_ordering operator<=>(const Edition& other) const;
    bool operator==(const Edition& other) const { return (*this <=> other) == 0; }

  private:
    std::string text_;
    std::vector<unsigned> numbers_;
};

}  // namespace tidewatch
