#include "shell/various_files_open.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hooks.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

struct Opened {
    std::u16string target;
    std::u16string workingFolder;
    bool operator==(const Opened&) const = default;
};

void PrintTo(const Opened& opened, std::ostream* out) {
    *out << text::ToAnsi(opened.target) << " in " << text::ToAnsi(opened.workingFolder);
}

TEST(VariousFilesOpen, HandsTheDocumentToTheDesktopWithItsFolder) {
    struct Case {
        std::string path;
        std::vector<Opened> opened;
    };
    const std::string longPath = "/" + std::string(300, 'a') + "/manual.pdf";
    const Case cases[] = {
        {"", {}},
        {"manual.pdf", {}},
        {"/", {}},
        {"http://example.com/help/manual.pdf", {{u"http://example.com/help/manual.pdf", u""}}},
        {"/opt/velkoria/help/manual.pdf",
         {{u"/opt/velkoria/help/manual.pdf", u"/opt/velkoria/help"}}},
        {"/manual.pdf", {{u"/manual.pdf", u"/"}}},
        {"//opt///velkoria//manual.pdf/", {{u"//opt///velkoria//manual.pdf/", u"/opt/velkoria"}}},
        {"help/manual.pdf", {{u"help/manual.pdf", u"help/"}}},
        {"help/sub/manual.pdf", {{u"help/sub/manual.pdf", u"help/sub"}}},
        {text::ToAnsi(u"/ホーム/住所録/manual.pdf"),
         {{u"/ホーム/住所録/manual.pdf", u"/ホーム/住所録"}}},
        {longPath, {{text::FromAnsi(longPath), text::FromAnsi("/" + std::string(300, 'a'))}}},
    };
    for (const Case& c : cases) {
        std::vector<Opened> opened;
        platform::ScopedHooks desktop(
            {.openDocument = [&opened](const std::u16string& target, const std::u16string& folder) {
                opened.push_back({target, folder});
                return true;
            }});
        VariousFilesOpen document;
        document.SetPath(c.path);
        EXPECT_EQ(document.Open(), !c.opened.empty()) << c.path;
        EXPECT_EQ(opened, c.opened) << c.path;
    }
}

TEST(VariousFilesOpen, FailsWhenTheDesktopRefuses) {
    platform::ScopedHooks desktop(
        {.openDocument = [](const std::u16string&, const std::u16string&) { return false; }});
    VariousFilesOpen document;
    document.SetPath("/opt/velkoria/help/manual.pdf");
    EXPECT_FALSE(document.Open());
}

}  // namespace
}  // namespace velkoria
