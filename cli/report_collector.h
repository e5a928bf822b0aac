#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hooks.h"
#include "run/parallel_judge.h"

namespace velkoria {

// The engine reports failures in message boxes; while this lives, their
// texts are kept and told, when it goes, after the command's own message. A
// report made while a batch of records is judged waits with its batch
// (ParallelJudge::ReportToBatch), so that the reports are told in the order
// of the book, whichever thread made them. A question is answered No.
class ReportCollector {
  public:
    explicit ReportCollector(std::function<void(const std::u16string&)> say);
    ~ReportCollector();
    ReportCollector(const ReportCollector&) = delete;
    ReportCollector& operator=(const ReportCollector&) = delete;

    // Keeps the reports of a batch taken. Any thread.
    void Add(const std::vector<JudgedReport>& reports);

  private:
    void Keep(const std::u16string& text);

    std::function<void(const std::u16string&)> say_;
    std::mutex mutex_;
    std::vector<std::u16string> texts_;
    platform::ScopedHooks hooks_;
};

}  // namespace velkoria
