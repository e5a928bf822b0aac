/*
 * Checks RedirectOwnLink on real folders and links, with a fresh temporary folder for each case.
 * The first test moves a relative and an absolute link and looks at where it then leads. The
 * second goes through a table of arrangements in which the call must return false and leave the
 * link and the names beside it as they were.
 */
#include "platform/own_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

// Only has to differ from the effective user, which is root wherever it is used; chown() needs no
// account behind the number.
constexpr uid_t kOtherUser = 65534;

// Two editions side by side and "current" leading to the older one.
struct Editions {
    Editions() {
        WriteBytes(Old() + "/velkoria", "old");
        WriteBytes(New() + "/velkoria", "new");
        // The target is relative, so it is resolved from the link's own folder, not from the
        // working directory.
        fs::create_directory_symlink("velkoria-1.0.0", Current());
    }
    std::string Old() const { return base / "velkoria-1.0.0"; }
    std::string New() const { return base / "velkoria-1.0.1"; }
    std::string Current() const { return base / "current"; }
    // The listing includes names that begin with a dot, so a temporary link left behind by the
    // switch would show up here.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(base.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Already constructed when the constructor's body runs, so the paths built from it can be used
    // there.
    TempFolder base;
};

TEST(RedirectOwnLink, MovesTheLinkToTheNewFolderAndLeavesTheOldOneAsItWas) {
    for (const bool absolute : {false, true}) {
        SCOPED_TRACE(absolute ? "absolute link" : "relative link");
        Editions editions;
        if (absolute) {
            fs::remove(editions.Current());
            fs::create_directory_symlink(editions.Old(), editions.Current());
        }
        EXPECT_TRUE(RedirectOwnLink(editions.Current(), editions.Old(), editions.New()));
        // read_symlink() gives the stored text, so this also shows that an absolute link becomes a
        // relative one.
        EXPECT_EQ(fs::read_symlink(editions.Current()), "velkoria-1.0.1");
        EXPECT_EQ(ReadBytes(editions.Current() + "/velkoria"), "new");
        EXPECT_EQ(ReadBytes(editions.Old() + "/velkoria"), "old");
        EXPECT_EQ(editions.Names(),
                  (std::set<std::string>{"current", "velkoria-1.0.0", "velkoria-1.0.1"}))
            << "nothing of the switch is left beside the link";
    }
}

TEST(RedirectOwnLink, LeavesEverythingAsItWasUnlessTheLinkLeadsToTheOldEdition) {
    struct Case {
        const char* name;
        // An empty function means the default: the editions as they were made, "current" as the
        // link and velkoria-1.0.1 as the new edition.
        std::function<void(Editions&)> arrange{};
        // The link that is asked to move, when not "current" of the editions.
        std::function<std::string(Editions&)> link{};
        std::function<std::string(Editions&)> to{};
        bool onlyAsRoot = false;
    };
    // Declared before the table because one of its lambdas refers to it.
    TempFolder elsewhere;
    const Case cases[] = {
        {.name = "no link", .arrange = [](Editions& e) { fs::remove(e.Current()); }},
        {.name = "a folder in the link's place",
         .arrange =
             [](Editions& e) {
                 fs::remove(e.Current());
                 WriteBytes(e.Current() + "/velkoria", "a folder of its own");
             }},
        {.name = "a link that leads elsewhere",
         .arrange =
             [](Editions& e) {
                 fs::remove(e.Current());
                 fs::create_directory(e.base / "velkoria-0.9.0");
                 fs::create_directory_symlink("velkoria-0.9.0", e.Current());
             }},
        {.name = "a new edition outside the link's folder",
         .to = [&](Editions&) { return elsewhere.Path(); }},
        {.name = "a new edition that is not there",
         .to = [](Editions& e) { return e.base / "velkoria-2.0.0"; }},
        {.name = "a new edition that is a link to a folder",
         .arrange =
             [](Editions& e) {
                 // The target is a proper folder of this user, so the refusal must come from the
                 // new edition being a link itself.
                 fs::create_directory_symlink("velkoria-1.0.1", e.base / "velkoria-1.0.2");
             },
         .to = [](Editions& e) { return e.base / "velkoria-1.0.2"; }},
        {.name = "a link's folder reached through a link",
         .arrange =
             [](Editions& e) { fs::create_directory_symlink(e.base.Path(), e.base / "via"); },
         .link = [](Editions& e) { return e.base / "via/current"; },
         .to = [](Editions& e) { return e.base / "via/velkoria-1.0.1"; }},
        {.name = "a link of another user",
         .arrange =
             [](Editions& e) {
                 // lchown() changes the link's owner; chown() would follow it to the old edition.
                 ASSERT_EQ(::lchown(e.Current().c_str(), kOtherUser, kOtherUser), 0);
             },
         .onlyAsRoot = true},
        {.name = "a folder of another user",
         .arrange =
             [](Editions& e) {
                 // Only the folder changes hands; the link and the editions in it keep their
                 // owner, so the folder's owner alone has to cause the refusal.
                 ASSERT_EQ(::chown(e.base.Path().c_str(), kOtherUser, kOtherUser), 0);
             },
         .onlyAsRoot = true},
    };
    for (const Case& c : cases) {
        if (c.onlyAsRoot && ::geteuid() != 0) {
            continue;
        }
        SCOPED_TRACE(c.name);
        Editions editions;
        if (c.arrange) {
            c.arrange(editions);
        }
        // symlink_status() does not follow the link, and for a missing one it gives the type
        // not_found, so the comparison after the call also shows that no link was made.
        const fs::file_status before = fs::symlink_status(editions.Current());
        const std::string leadsTo =
            fs::is_symlink(before) ? fs::read_symlink(editions.Current()).string() : "";
        const std::set<std::string> names = editions.Names();
        const std::string link = c.link ? c.link(editions) : editions.Current();
        // Built from the link's own parent, so that `from` is always beside the link and cannot be
        // the reason for the refusal: "via/current" gets "via/velkoria-1.0.0".
        const std::string from = (fs::path(link).parent_path() / "velkoria-1.0.0").string();
        EXPECT_FALSE(RedirectOwnLink(link, from, c.to ? c.to(editions) : editions.New()));
        EXPECT_EQ(fs::symlink_status(editions.Current()).type(), before.type());
        if (fs::is_symlink(before)) {
            EXPECT_EQ(fs::read_symlink(editions.Current()), leadsTo);
        }
        EXPECT_EQ(editions.Names(), names);
        ::chown(editions.base.Path().c_str(), ::geteuid(), ::getegid());
    }
}

}  // namespace
}  // namespace platform
