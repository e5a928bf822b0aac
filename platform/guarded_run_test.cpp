/*
 * Checks that RunGuarded turns an escaped exception into one recorded error box and lets the
 * caller carry on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/application.h"
#include "platform/guarded_run.h"
#include "tests/support/message_box_recorder.h"

namespace platform {
namespace {

TEST(RunGuarded, ShowsAnEscapedFailureOnceUnderTheTitle) {
    velkoria::test_support::MessageBoxRecorder boxes;
    bool after = false;
    RunGuarded([] { throw EFOpenError(u"Cannot open file \"a.csv\"."); });
    // Not a platform exception, so the catch-all takes it and its own text is not shown.
    RunGuarded([] { throw std::runtime_error("not a platform failure"); });
    RunGuarded([&after] { after = true; });
    EXPECT_TRUE(after);
    // Two failures give two boxes; the operation that succeeds adds none.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Cannot open file \"a.csv\".");
    EXPECT_EQ(boxes.Shown()[1].text, u"");
    for (const MessageBoxRequest& box : boxes.Shown()) {
        EXPECT_EQ(box.caption, Application::Title());
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
}

}  // namespace
}  // namespace platform
