#include "run/export_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velkoria {
namespace {

std::string RowText(int i) { return i % 7 == 0 ? std::string() : "row," + std::to_string(i); }

// Far more rows than one batch holds, empty ones among them, and one row
// bigger than a whole batch.
TEST(ExportThread, ExportsEveryRowInOrder) {
    std::vector<std::string> exported;
    const std::string huge(3 << 20, 'x');
    {
        ExportThread thread([&](std::string_view row) { exported.emplace_back(row); });
        for (int i = 0; i < 5000; ++i) {
            thread.Add(i == 2500 ? huge : RowText(i));
        }
        thread.Finish();
        ASSERT_EQ(exported.size(), 5000u);
    }
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(exported[i], i == 2500 ? huge : RowText(i)) << i;
    }
}

TEST(ExportThread, AFailureReachesTheJudgingSideAndEndsTheExport) {
    std::vector<std::string> exported;
    ExportThread thread([&](std::string_view row) {
        if (row == RowText(1000)) {
            throw std::runtime_error("disk full");
        }
        exported.emplace_back(row);
    });
    EXPECT_THROW(
        {
            for (int i = 0; i < 100000; ++i) {
                thread.Add(RowText(i));
            }
            thread.Finish();
        },
        std::runtime_error);
    ASSERT_EQ(exported.size(), 1000u);
    EXPECT_EQ(exported.back(), RowText(999));
}

// A run that stops early leaves rows behind: the thread finishes the batch
// it is in and drops the ones waiting. The first row holds the thread until
// every batch is queued and the stop has been asked for.
TEST(ExportThread, StopsAfterTheBatchItIsIn) {
    std::vector<std::string> exported;
    std::promise<void> firstRowReached;
    std::promise<void> stopAsked;
    {
        ExportThread thread([&](std::string_view row) {
            if (exported.empty()) {
                firstRowReached.set_value();
                stopAsked.get_future().wait();
            }
            exported.emplace_back(row);
        });
        for (int i = 0; i < 20000; ++i) {
            thread.Add(RowText(i));
        }
        firstRowReached.get_future().wait();
        thread.Stop();
        stopAsked.set_value();
    }
    ASSERT_EQ(exported.size(), ExportThread::kRowsPerBatch);
    for (size_t i = 0; i < exported.size(); ++i) {
        ASSERT_EQ(exported[i], RowText(static_cast<int>(i)));
    }
}

// Once every row is added, the caller's thread prepares the rows worth it
// while it waits in Finish; each row goes to the export with what was
// prepared for it, in the order of Add, and a row the export reached
// unprepared, or one not worth preparing, with nothing. The export holds its
// first row until the last row is prepared, so that every batch after its
// first is prepared in Finish.
TEST(ExportThread, ExportsEachRowWithWhatWasPreparedForIt) {
    constexpr int kRows = 5000;
    std::promise<void> lastPrepared;
    std::vector<std::pair<std::string, std::string>> exported;
    {
        ExportThread thread(
            [&](std::string_view row, std::string_view prepared) {
                if (exported.empty()) {
                    lastPrepared.get_future().wait();
                }
                exported.emplace_back(row, prepared);
            },
            [&](std::string_view row) {
                if (row == RowText(kRows - 1)) {
                    lastPrepared.set_value();
                }
                return "prepared " + std::string(row);
            });
        for (int i = 0; i < kRows; ++i) {
            thread.Add(RowText(i), i % 3 == 0 || i == kRows - 1);
        }
        thread.Finish();
    }
    ASSERT_EQ(exported.size(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(exported[i].first, RowText(i)) << i;
        const std::string prepared = "prepared " + RowText(i);
        if (i % 3 != 0 && i != kRows - 1) {
            ASSERT_EQ(exported[i].second, "") << i;
        } else if (static_cast<size_t>(i) < ExportThread::kRowsPerBatch) {
            ASSERT_TRUE(exported[i].second.empty() || exported[i].second == prepared) << i;
        } else {
            ASSERT_EQ(exported[i].second, prepared) << i;
        }
    }
}

// A row whose preparing fails ends the export there: the rows before it are
// exported, no row after it, and Finish throws what the preparing threw. The
// export holds its first row until that row is being prepared.
TEST(ExportThread, AFailureWhilePreparingEndsTheExportAtItsRow) {
    std::promise<void> failing;
    std::vector<std::string> exported;
    ExportThread thread(
        [&](std::string_view row, std::string_view) {
            if (exported.empty()) {
                failing.get_future().wait();
            }
            exported.emplace_back(row);
        },
        [&](std::string_view row) {
            if (row == RowText(1000)) {
                failing.set_value();
                throw std::runtime_error("no index");
            }
            return std::string();
        });
    for (int i = 0; i < 100000; ++i) {
        thread.Add(RowText(i), true);
    }
    EXPECT_THROW(thread.Finish(), std::runtime_error);
    ASSERT_EQ(exported.size(), 1000u);
    EXPECT_EQ(exported.back(), RowText(999));
}

}  // namespace
}  // namespace velkoria
