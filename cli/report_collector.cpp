/*
 * Gathers report texts from the message box hook and from batches handed to Add into one
 * mutex-guarded list, which the destructor passes to the callback in order of arrival.
 */
#include "cli/report_collector.h"

#include <utility>

namespace velkoria {

ReportCollector::ReportCollector(std::function<void(const std::u16string&)> say)
    : say_(std::move(say)), hooks_({.messageBox = [this](const platform::MessageBoxRequest& box) {
          // True means the batch has taken the report; keeping it here too would tell it twice.
          if (!ParallelJudge::ReportToBatch(box)) {
              Keep(box.text);
          }
          return box.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                                : platform::MessageAnswer::Ok;
      }}) {}

ReportCollector::~ReportCollector() {
    for (const std::u16string& text : texts_) {
        say_(text);
    }
}

void ReportCollector::Add(const std::vector<JudgedReport>& reports) {
    for (const JudgedReport& report : reports) {
        Keep(report.box.text);
    }
}

void ReportCollector::Keep(const std::u16string& text) {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
}

}  // namespace velkoria
