/*
 * Checks which folder is chosen for the user's temporary files, and that a folder open to others,
 * reached by a link or owned by someone else is refused. The POSIX lookup tests build runtime,
 * home and shared folders inside a TempFolder and point the environment variables at them, then
 * spoil one after another to see where the lookup goes next. Steps that give a folder to another
 * user run only as root. Windows has its own pair of tests, where TMP steers the lookup.
 */
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "platform/files.h"
#include "platform/own_folder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::test_support::ReadBytes;
using velkoria::test_support::ScopedEnvironment;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

#ifndef _WIN32
// lstat looks at the entry itself, so a link in a folder's place does not pass with its target's
// mode. The mask drops the file type and keeps the permission, set-id and sticky bits.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::string MakeFolder(const std::string& path, mode_t mode) {
    EXPECT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    // mkdir's mode is reduced by the umask: 01777 under a umask of 022 would come out as 01755.
    // chmod sets the exact bits.
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    return path;
}

// Another user's id, for a folder planted by someone else; only root can
// give a folder away.
constexpr uid_t kOtherUser = 65534;

TEST(SystemTemporaryFolder, IsTheSessionsRuntimeFolderOrAFolderOfTheUsersOwnInTheHomeFolder) {
    TempFolder base;
    const std::string runtime = MakeFolder(base / "runtime", 0700);
    const std::string home = MakeFolder(base / "home", 0755);
    // The usual mode of /tmp: anyone may create entries, and the sticky bit keeps other users from
    // removing them.
    const std::string shared = MakeFolder(base / "tmp", 01777);
    ScopedEnvironment tmpdir("TMPDIR", shared);
    ScopedEnvironment homeVariable("HOME", home);
    // Unset, or a value from the tester's own session would be used instead of the folder under
    // HOME.
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
    {
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(SystemTemporaryFolder(), runtime + "/");
        // The runtime folder was enough, so nothing may have been made in the home folder.
        EXPECT_FALSE(std::filesystem::exists(home + "/.cache"));
    }
    // A runtime folder that others may enter, a relative one, or none: the
    // user's own folder in the cache folder, both made closed to everyone
    // else.
    ::chmod(runtime.c_str(), 0755);
    // The first round makes both folders; the next two must accept the ones already there.
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(runtime), std::optional<std::string>("runtime"),
          std::optional<std::string>()}) {
        ScopedEnvironment variable("XDG_RUNTIME_DIR", xdg);
        EXPECT_EQ(SystemTemporaryFolder(), home + "/.cache/velkoria/") << xdg.value_or("(unset)");
        EXPECT_EQ(ModeOf(home + "/.cache"), 0700u);
        EXPECT_EQ(ModeOf(home + "/.cache/velkoria"), 0700u);
    }
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    {
        // Limited to this block: were XDG_CACHE_HOME still set at the last check, it would answer
        // there although HOME is gone.
        ScopedEnvironment named("XDG_CACHE_HOME", base / "cache");
        EXPECT_EQ(SystemTemporaryFolder(), base / "cache/velkoria/");
    }
    EXPECT_TRUE(std::filesystem::is_empty(shared)) << "nothing in the shared folder";

    // Only a home folder that cannot hold it sends the user to the shared one.
    ScopedEnvironment gone("HOME", base / "gone");
    // For user id 1000 the path ends in "/velkoria-1000/"; the id keeps users apart in a folder
    // they share.
    EXPECT_EQ(SystemTemporaryFolder(), shared + "/velkoria-" + std::to_string(::geteuid()) + "/");
}

// What another user can make in the shared temporary folder (a folder, a
// file or a link at the name the user would take there) blocks nothing.
TEST(SystemTemporaryFolder, AnotherUserCannotSquatIt) {
    TempFolder base;
    const std::string home = MakeFolder(base / "home", 0755);
    const std::string shared = MakeFolder(base / "tmp", 01777);
    // The very name the lookup builds as its last resort.
    const std::string squatted = shared + "/velkoria-" + std::to_string(::geteuid());
    ScopedEnvironment tmpdir("TMPDIR", shared);
    ScopedEnvironment homeVariable("HOME", home);
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
    for (const char* planted : {"folder", "file", "link"}) {
        SCOPED_TRACE(planted);
        // Frees the name for this round; in the first there is nothing to remove, which is no
        // error.
        std::filesystem::remove_all(squatted);
        if (planted == std::string("folder")) {
            MakeFolder(squatted, 0755);
            // Without root the folder stays this user's own, but its mode of 0755 still makes it
            // unfit.
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(squatted.c_str(), kOtherUser, kOtherUser), 0);
            }
        } else if (planted == std::string("file")) {
            WriteBytes(squatted, "");
        } else {
            ASSERT_EQ(::symlink(base.Path().c_str(), squatted.c_str()), 0);
        }
        EXPECT_EQ(SystemTemporaryFolder(), home + "/.cache/velkoria/");
    }
}

TEST(SystemTemporaryFolder, TakesNoFolderThatSomeoneElseCouldHavePlanted) {
    TempFolder base;
    const std::string shared = MakeFolder(base / "tmp", 01777);
    const std::string own = shared + "/velkoria-" + std::to_string(::geteuid());
    ScopedEnvironment tmpdir("TMPDIR", shared);
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
    const std::string home = MakeFolder(base / "home", 0755);
    ScopedEnvironment homeVariable("HOME", home);
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);

    // In the home folder: one that others may enter, or a link.
    MakeFolder(home + "/.cache", 0700);
    // .cache itself is closed to others, so the refusal can only come from the folder inside it.
    MakeFolder(home + "/.cache/velkoria", 0755);
    // Refused at home, the lookup moves on to the shared folder and makes the user's own folder
    // there; the next check finds that one again and must accept it.
    EXPECT_EQ(SystemTemporaryFolder(), own + "/") << "open to others";
    ::rmdir((home + "/.cache/velkoria").c_str());
    ASSERT_EQ(::symlink(base.Path().c_str(), (home + "/.cache/velkoria").c_str()), 0);
    EXPECT_EQ(SystemTemporaryFolder(), own + "/") << "a link";

    // In the shared folder, once the home folder cannot hold it.
    ::rmdir(own.c_str());
    // The link in the home folder is still in place, so the shared folder is the last choice and a
    // refusal there leaves no answer. The link's target is a 0700 folder of this user, which
    // leaves the link itself as the only reason to refuse.
    const std::string elsewhere = MakeFolder(base / "elsewhere", 0700);
    ASSERT_EQ(::symlink(elsewhere.c_str(), own.c_str()), 0);
    EXPECT_EQ(SystemTemporaryFolder(), std::nullopt) << "a link";
    ::unlink(own.c_str());

    MakeFolder(own, 0755);
    EXPECT_EQ(SystemTemporaryFolder(), std::nullopt) << "open to others";
    if (::geteuid() == 0) {
        ::chmod(own.c_str(), 0700);
        // The mode was put right first, so that the owner is the only thing wrong.
        ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
        EXPECT_EQ(SystemTemporaryFolder(), std::nullopt) << "another user's";
    }
}

TEST(OwnFolder, IsARealFolderOfThisUserAndIsNeverFollowed) {
    TempFolder base;
    const std::string folder = base / "velkoria";
    EXPECT_FALSE(IsOwnFolder(folder));
    EXPECT_TRUE(CreateOwnFolder(folder));
    // False says that this call made nothing, not that the folder is unfit: it still passes
    // IsOwnFolder below.
    EXPECT_FALSE(CreateOwnFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_TRUE(IsOwnFolder(folder));

    // Removal takes a link inside as a link, never what it leads to.
    const std::string outside = MakeFolder(base / "outside", 0700);
    WriteBytes(outside + "/keep.txt", "keep");
    ASSERT_EQ(::symlink(outside.c_str(), (folder + "/link").c_str()), 0);
    // A file one level down, so that removal has to empty subfolders too.
    WriteBytes(folder + "/update/my_app_save_path.dat", "x");
    EXPECT_TRUE(RemoveOwnFolder(folder));
    // symlink_status does not follow links, so even a dangling link left at this name would count
    // as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder)));
    EXPECT_EQ(ReadBytes(outside + "/keep.txt"), "keep");

    // A link in the folder's place, or a file, is no folder and stays.
    ASSERT_EQ(::symlink(outside.c_str(), folder.c_str()), 0);
    // The target would pass by itself, being a real 0700 folder of this user; only the link in
    // front of it makes the answer false.
    EXPECT_FALSE(IsOwnFolder(folder));
    EXPECT_FALSE(RemoveOwnFolder(folder));
    EXPECT_TRUE(std::filesystem::is_symlink(folder));
    EXPECT_EQ(ReadBytes(outside + "/keep.txt"), "keep");
    const std::string file = base / "file";
    WriteBytes(file, "");
    EXPECT_FALSE(IsOwnFolder(file));
    EXPECT_FALSE(RemoveOwnFolder(file));
    EXPECT_TRUE(std::filesystem::exists(file));

    if (::geteuid() == 0) {
        const std::string theirs = MakeFolder(base / "theirs", 0700);
        // Root's rights would be enough to delete this folder, so only the check of its owner
        // keeps it in place.
        ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
        EXPECT_FALSE(IsOwnFolder(theirs));
        EXPECT_FALSE(RemoveOwnFolder(theirs));
        EXPECT_TRUE(std::filesystem::exists(theirs));
    }
}

#else
TEST(SystemTemporaryFolder, IsTheFolderWindowsKeepsForTheUser) {
    TempFolder base;
    // A name that the ANSI code page of many a system lacks.
    const std::string mine = base / "temp-é名簿";
    ASSERT_TRUE(CreateFolder(mine));
    {
        ScopedEnvironment tmp("TMP", mine);
        // A detour through the ANSI code page could replace such characters, and the comparison
        // would then fail.
        EXPECT_EQ(SystemTemporaryFolder(), mine + "\\");
    }
    ScopedEnvironment tmp("TMP", base / "missing");
    // A TMP that names no existing folder gives no answer, rather than a path that cannot be used.
    EXPECT_EQ(SystemTemporaryFolder(), std::nullopt);
}

TEST(OwnFolder, IsAFolderOfThisUserAndIsRemovedWhole) {
    TempFolder base;
    const std::string folder = base / "velkoria";
    EXPECT_FALSE(IsOwnFolder(folder));
    EXPECT_TRUE(CreateOwnFolder(folder));
    EXPECT_FALSE(CreateOwnFolder(folder));
    EXPECT_TRUE(IsOwnFolder(folder));
    WriteBytes(folder + "\\update\\my_app_save_path.dat", "x");
    EXPECT_TRUE(RemoveOwnFolder(folder));
    EXPECT_FALSE(PathExists(folder));

    const std::string file = base / "file";
    WriteBytes(file, "");
    EXPECT_FALSE(IsOwnFolder(file));
    // A refused removal must also leave the file where it is, which the next check confirms.
    EXPECT_FALSE(RemoveOwnFolder(file));
    EXPECT_TRUE(PathExists(file));
}
#endif

}  // namespace
}  // namespace platform
