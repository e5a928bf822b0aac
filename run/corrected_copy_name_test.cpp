/*
 * Runs a table of paths through the proposal: both separators, an upper-case extension, a name
 * without one and a path without a folder.
 */
#include "run/corrected_copy_name.h"

#include <gtest/gtest.h>

namespace velkoria {
namespace {

TEST(ProposeCorrectedCopyName, PutsTheCopyBesideTheBookUnderItsStem) {
    // Only the file name's last dot counts; the one in "v1.2" belongs to the folder.
    const struct {
        std::u16string book;
        std::u16string folder;
        std::u16string fileName;
    } cases[] = {
        {u"/home/user/デスクトップ/住所録.csv", u"/home/user/デスクトップ/",
         u"住所録_修正済み.csv"},
        {u"C:\\Users\\user\\book.CSV", u"C:\\Users\\user\\", u"book_修正済み.csv"},
        {u"/data/v1.2/顧客.名簿.csv", u"/data/v1.2/", u"顧客.名簿_修正済み.csv"},
        {u"/data/v1.2/book", u"/data/v1.2/", u"book_修正済み.csv"},
        {u"book.csv", u"", u"book_修正済み.csv"},
    };
    for (const auto& c : cases) {
        const CorrectedCopyName name = ProposeCorrectedCopyName(c.book);
        EXPECT_EQ(name.folder, c.folder);
        EXPECT_EQ(name.fileName, c.fileName);
    }
}

}  // namespace
}  // namespace velkoria
