/*
 * Replaces the desktop's document opener with a hook that records its calls, so that no program
 * starts, and compares what VariousFilesOpen passes on with a table of paths. The table is written
 * with '/' alone; Native turns its inputs and its expectations alike into the system's form, so
 * one table serves every system. Each case installs its own hook and starts with an empty record.
 */
#include "shell/various_files_open.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/hooks.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

// Equality over both members lets whole lists be compared, so a missing or an extra call fails a
// case just as a wrong folder does.
struct Opened {
    std::u16string target;
    std::u16string workingFolder;
    bool operator==(const Opened&) const = default;
};

void PrintTo(const Opened& opened, std::ostream* out) {
    *out << text::Utf16ToUtf8(opened.target) << " in " << text::Utf16ToUtf8(opened.workingFolder);
}

// A case's path in the system's own form: on Windows, with its separators,
// and a path from the root one from drive C:.
std::string Native(std::string path) {
    if (platform::kPathSeparator == '\\' && !path.starts_with("http://")) {
        // The root is replaced before the other separators, since afterwards no path would begin
        // with '/': "/opt/a" becomes "C:\opt/a" and then "C:\opt\a".
        if (path.starts_with('/')) {
            path.replace(0, 1, "C:\\");
        }
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    return path;
}

TEST(VariousFilesOpen, HandsTheDocumentToTheDesktopWithItsFolder) {
    struct Case {
        std::string path;
        std::vector<Opened> opened;
    };
    // 1 + 300 + 11 characters make a path of 312, longer than the 260 of the classic Windows
    // limit.
    const std::string longPath = "/" + std::string(300, 'a') + "/manual.pdf";
    // An empty list means that Open must fail without reaching the desktop. A folder is its first
    // part, a separator, then the middle parts joined: "help/manual.pdf" has no middle part and
    // gives "help/", while "help/sub/manual.pdf" gives "help/sub".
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
        {"/ホーム/住所録/manual.pdf", {{u"/ホーム/住所録/manual.pdf", u"/ホーム/住所録"}}},
        {longPath, {{text::Utf8ToUtf16(longPath), text::Utf8ToUtf16("/" + std::string(300, 'a'))}}},
    };
    for (const Case& c : cases) {
        const std::string path = Native(c.path);
        std::vector<Opened> expected;
        for (const Opened& open : c.opened) {
            expected.push_back({text::Utf8ToUtf16(Native(text::Utf16ToUtf8(open.target))),
                                text::Utf8ToUtf16(Native(text::Utf16ToUtf8(open.workingFolder)))});
        }
        std::vector<Opened> opened;
        platform::ScopedHooks desktop(
            {.openDocument = [&opened](const std::string& target, const std::string& folder) {
                opened.push_back({text::Utf8ToUtf16(target), text::Utf8ToUtf16(folder)});
                return true;
            }});
        VariousFilesOpen document;
        document.SetPath(path);
        // The hook accepts whatever it gets, so a false here comes from Open's own checks.
        EXPECT_EQ(document.Open(), !expected.empty()) << path;
        EXPECT_EQ(opened, expected) << path;
    }
}

TEST(VariousFilesOpen, FailsWhenTheDesktopRefuses) {
    platform::ScopedHooks desktop(
        {.openDocument = [](const std::string&, const std::string&) { return false; }});
    VariousFilesOpen document;
    document.SetPath("/opt/velkoria/help/manual.pdf");
    EXPECT_FALSE(document.Open());
}

}  // namespace
}  // namespace velkoria
