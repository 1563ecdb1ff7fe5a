/*
 * Exercises the file helpers against real temporary folders: atomic replacement, copying, listing,
 * reading and name patterns. Failures come back as results whose message can be inspected, so the
 * tests look at ok(), value() and error() rather than catching exceptions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
    engine::testing::TempDir dir;
    fs::path file = dir.path() / "sub" / "save.bin";
    // The folder "sub" does not exist yet; the write has to create it.
    ASSERT_TRUE(files::WriteFileAtomic(file, "first").ok());
    ASSERT_TRUE(files::WriteFileAtomic(file, "second", {.ownerOnly = true}).ok());
    EXPECT_EQ(files::ReadText(file).value(), "second");
    // A leftover temporary beside the target would make this 2.
    EXPECT_EQ(files::ListFiles(file.parent_path()).size(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone. The file
    // already existed, so replacing it must apply the new mode too.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FilesTest, FailedAtomicWriteKeepsThePreviousFile) {
    engine::testing::TempDir dir;
    fs::path file = dir.path() / "keep.txt";
    ASSERT_TRUE(files::WriteFileAtomic(file, "old").ok());
    // Without write permission on the folder no new entry can be made or renamed in it, which
    // makes the atomic write fail.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto r = files::WriteFileAtomic(file, "new");
    // Restored before any check or skip can leave the test, so the temporary folder can be removed
    // again.
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(file.string()), std::string::npos);
    EXPECT_EQ(files::ReadText(file).value(), "old");
}

TEST(FilesTest, CopiesAndListing) {
    engine::testing::TempDir dir;
    fs::path src = dir.path() / "src";
    ASSERT_TRUE(files::WriteFileAtomic(src / "a.txt", "A").ok());
    ASSERT_TRUE(files::WriteFileAtomic(src / "deep" / "b.dat", "B").ok());
    fs::path dst = dir.path() / "dst";
    ASSERT_TRUE(files::WriteFileAtomic(dst / "a.txt", "mine").ok());
    // With the last flag false an existing target file is kept, while missing files and subfolders
    // are still copied. The same call with true replaces it.
    ASSERT_TRUE(files::CopyDirectory(src, dst, true, false).ok());
    EXPECT_EQ(files::ReadText(dst / "a.txt").value(), "mine");
    EXPECT_EQ(files::ReadText(dst / "deep" / "b.dat").value(), "B");
    ASSERT_TRUE(files::CopyDirectory(src, dst, true, true).ok());
    EXPECT_EQ(files::ReadText(dst / "a.txt").value(), "A");

    auto copied = files::CopyFileNoOverwrite(src / "a.txt", dst / "c.txt");
    ASSERT_TRUE(copied.ok());
    EXPECT_TRUE(copied.value());
    // An existing target is reported as the value false.
    EXPECT_FALSE(files::CopyFileNoOverwrite(src / "a.txt", dst / "c.txt").value());
    // a.txt and c.txt match; deep/b.dat does not.
    EXPECT_EQ(files::ListFiles(dst, "*.txt").size(), 2u);
    EXPECT_FALSE(files::ReadText(dir.path() / "missing").ok());
    auto folder = files::ReadText(dir.path());  // an error, never a throw
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().message.find("not a regular file"), std::string::npos) << folder.error().message;
    EXPECT_TRUE(files::MatchesPattern("Vor_SaveGame", "Vor_*"));
    EXPECT_FALSE(files::MatchesPattern("Log", "?"));
}
