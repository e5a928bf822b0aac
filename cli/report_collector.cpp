#include "cli/report_collector.h"

#include <utility>

#include "run/parallel_judge.h"

namespace velkoria {

ReportCollector::ReportCollector(std::function<void(const std::u16string&)> say)
    : say_(std::move(say)), hooks_({.messageBox = [this](const platform::MessageBoxRequest& box) {
          if (!ParallelJudge::ReportToBatch(box.text)) {
              Add({box.text});
          }
          return box.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                                : platform::MessageAnswer::Ok;
      }}) {}

ReportCollector::~ReportCollector() {
    for (const std::u16string& text : texts_) {
        say_(text);
    }
}

void ReportCollector::Add(const std::vector<std::u16string>& texts) {
    std::lock_guard lock(mutex_);
    texts_.insert(texts_.end(), texts.begin(), texts.end());
}

}  // namespace velkoria
